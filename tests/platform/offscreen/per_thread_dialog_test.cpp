#include "platform/toolkit/per_thread_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/offscreen/offscreen_user.h"
#include "platform/toolkit/dialog.h"
#include "platform/toolkit/toolkit_choice.h"
#include "support/error_of.h"

namespace zv {
namespace {

// What the dialogs of one thread went through, kept by the test so that it outlives the
// thread and the dialog's final destruction.
struct Journal {
    std::vector<std::string> entries;
    bool failLoad = false;
};

// Stands for a plug-in's settings record: read in the class initialiser before the dialog
// exists, and saved again by the dialog's final destruction.
struct Settings {
    int32_t style = 0;
};

// The journal of the dialogs the thread creates. A dialog keeps its own reference, as a
// final destruction may find thread_local variables gone.
thread_local Journal* journal = nullptr;

class TestDialog final : public Dialog {
  public:
    TestDialog()
        : Dialog(activeToolkit(), {.caption = "Test", .clientWidth = 200}), journal_(*journal) {}

    PictureSurface& pic() { return *pic_; }
    TextBox& txt() { return *txt_; }

  private:
    void build(DialogWindow& window) override {
        pic_ = &window.addPicture({.name = "pic", .width = 121, .height = 89}, 0);
        pic_->onResize([this] { note("resize"); });
        txt_ = &window.addTextBox({.name = "txt"}, 0);
        txt_->onChange([this](int32_t) {
            note("change " + txt_->text());
            unload();
        });
    }
    void onLoad() override {
        // A handler reaching the dialog while it loads must find this one, not a new one.
        note(&PerThreadDialog<TestDialog>::touch() == this ? "load" : "load elsewhere");
        if (journal_.failLoad) {
            raise(ErrorNumber::InvalidPropertyValue);
        }
    }
    void onUnload() override { note("unload"); }
    void onFinalDestruction() override {
        note("final saving " + std::to_string(PerThread<Settings>::get().style));
    }

    void note(std::string entry) { journal_.entries.push_back(std::move(entry)); }

    Journal& journal_;
    PictureSurface* pic_ = nullptr;
    TextBox* txt_ = nullptr;
};

using ThreadDialog = PerThreadDialog<TestDialog>;

// Runs `body` on a thread of its own, whose dialog state starts empty and goes away with it.
template <class F>
void onNewThread(Journal& record, F body) {
    std::thread thread([&] {
        journal = &record;
        PerThread<Settings>::get().style = 2;
        body();
    });
    thread.join();
}

TEST(PerThreadDialog, LoadsHiddenOnFirstTouchOnceAndIsDestroyedWithItsThread) {
    Journal record;
    onNewThread(record, [] {
        EXPECT_FALSE(ThreadDialog::loaded());
        TestDialog& first = ThreadDialog::touch();
        EXPECT_TRUE(ThreadDialog::loaded());
        EXPECT_FALSE(first.visible());
        EXPECT_EQ(&ThreadDialog::touch(), &first);
        first.show();
        EXPECT_TRUE(first.visible());
    });
    EXPECT_EQ(record.entries, (std::vector<std::string>{"resize", "load", "final saving 2"}));
}

TEST(PerThreadDialog, TouchAfterUnloadCreatesTheControlsAgainHidden) {
    Journal record;
    onNewThread(record, [] {
        TestDialog& dialog = ThreadDialog::touch();
        dialog.show();
        dialog.pic().setWidth(300);
        ThreadDialog::unload();
        EXPECT_FALSE(ThreadDialog::loaded());
        ThreadDialog::unload();

        EXPECT_EQ(&ThreadDialog::touch(), &dialog);
        EXPECT_FALSE(dialog.visible());
        EXPECT_EQ(dialog.pic().scaleWidth(), 121);
    });
    EXPECT_EQ(record.entries, (std::vector<std::string>{"resize", "load", "resize", "unload",
                                                        "resize", "load", "final saving 2"}));
}

TEST(PerThreadDialog, CloseBoxUnloadsAndAHandlerUnloadingEndsTheUserAction) {
    Journal record;
    onNewThread(record, [] {
        TestDialog& dialog = ThreadDialog::touch();
        dialog.show();
        OffscreenUser::closeBox(dialog.window());
        EXPECT_FALSE(ThreadDialog::loaded());

        // The box's Change handler unloads the dialog at the first character.
        OffscreenUser::type(ThreadDialog::touch().txt(), "123");
        EXPECT_FALSE(ThreadDialog::loaded());
    });
    EXPECT_EQ(record.entries,
              (std::vector<std::string>{"resize", "load", "unload", "resize", "load", "change 1",
                                        "unload", "final saving 2"}));
}

TEST(PerThreadDialog, ThreadsHaveDialogsOfTheirOwn) {
    // The main thread's dialog lives until the process exits, and notes its end there.
    static Journal& mainRecord = *new Journal;
    journal = &mainRecord;
    const TestDialog* mainDialog = &ThreadDialog::touch();

    Journal record;
    const TestDialog* otherDialog = nullptr;
    onNewThread(record, [&] {
        EXPECT_FALSE(ThreadDialog::loaded());
        otherDialog = &ThreadDialog::touch();
    });
    EXPECT_NE(otherDialog, mainDialog);
    EXPECT_EQ(record.entries, (std::vector<std::string>{"resize", "load", "final saving 2"}));
    EXPECT_EQ(mainRecord.entries, (std::vector<std::string>{"resize", "load"}));
    ThreadDialog::unload();
}

TEST(PerThreadDialog, FailingFirstLoadCreatesNoDialog) {
    Journal record;
    onNewThread(record, [&] {
        record.failLoad = true;
        EXPECT_EQ(errorOf([] { ThreadDialog::touch(); }), 380);
        EXPECT_FALSE(ThreadDialog::loaded());

        record.failLoad = false;
        ThreadDialog::touch();
        EXPECT_TRUE(ThreadDialog::loaded());
        ThreadDialog::unload();

        // A reload that fails leaves the dialog unloaded; the dialog itself stays.
        record.failLoad = true;
        EXPECT_EQ(errorOf([] { ThreadDialog::touch(); }), 380);
        EXPECT_FALSE(ThreadDialog::loaded());
    });
    EXPECT_EQ(record.entries,
              (std::vector<std::string>{"resize", "load", "resize", "load", "unload", "resize",
                                        "load", "final saving 2"}));
}

}  // namespace
}  // namespace zv
