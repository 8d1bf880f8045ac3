/*
 * Exercises pens and brushes as handles that are created and deleted through a surface and
 * selected into one. The objects belong to the process rather than to the surface that made them,
 * so a handle works on other surfaces and the live count covers all threads. Tests that count
 * therefore compare with a figure taken at their start, and each test deletes what it creates.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "platform/raster/raster_surface.h"
#include "surface_art.h"

namespace zv {
namespace {

TEST(RasterObjects, SelectingAnswersThePreviousObjectOfTheSameKind) {
    RasterSurface s(2, 2);
    const GdiObject pen = s.CreatePen(PS_SOLID, 1, 0x0000FF);
    const GdiObject brush = s.CreateSolidBrush(0x00FF00);
    const GdiObject defaultPen = s.SelectObject(pen);
    const GdiObject defaultBrush = s.SelectObject(brush);
    EXPECT_NE(defaultPen, 0u);
    EXPECT_NE(defaultBrush, 0u);
    EXPECT_NE(defaultPen, defaultBrush);
    EXPECT_EQ(s.SelectObject(defaultPen), pen);
    EXPECT_EQ(s.SelectObject(defaultBrush), brush);
    EXPECT_EQ(s.SelectObject(0), 0u);
    EXPECT_TRUE(s.DeleteObject(pen));
    EXPECT_TRUE(s.DeleteObject(brush));
    EXPECT_EQ(s.SelectObject(pen), 0u) << "a deleted handle names nothing";
}

TEST(RasterObjects, DefaultPenDrawsBlackAndHandlesWorkOnEverySurface) {
    RasterSurface a(3, 2);
    RasterSurface b(3, 2);
    a.clear(0xFFFFFF);
    b.clear(0xFFFFFF);
    a.MoveToEx(0, 0);
    a.LineTo(3, 0);
    // Width 0 is accepted and paints one pixel wide. Colour values hold red in the low byte, so
    // 0x0000FF shows in the buffer as 0xFF0000.
    const GdiObject pen = a.CreatePen(PS_SOLID, 0, 0x0000FF);
    const GdiObject previous = b.SelectObject(pen);
    b.MoveToEx(0, 1);
    b.LineTo(3, 1);
    b.SelectObject(previous);
    a.DeleteObject(pen);
    const std::map<uint32_t, char> legend = {{0x000000, '.'}, {0xFFFFFF, ' '}, {0xFF0000, '#'}};
    EXPECT_EQ(artOf(a, legend), (Art{"...", "   "}));
    EXPECT_EQ(artOf(b, legend), (Art{"   ", "###"}));
}

TEST(RasterObjects, APenDeletedWhileSelectedKeepsDrawingUntilReplaced) {
    RasterSurface s(3, 1);
    const GdiObject pen = s.CreatePen(PS_SOLID, 1, 0x0000FF);
    const GdiObject previous = s.SelectObject(pen);
    EXPECT_TRUE(s.DeleteObject(pen));
    s.MoveToEx(0, 0);
    s.LineTo(3, 0);
    // The answer is still the number of the deleted pen, although that handle could no longer be
    // selected afresh.
    EXPECT_EQ(s.SelectObject(previous), pen);
    EXPECT_EQ(std::vector<uint32_t>(s.pixels(), s.pixels() + 3),
              (std::vector<uint32_t>(3, 0xFF0000)));
}

TEST(RasterObjects, CountsLiveObjectsAndRefusesWhatItCannotDraw) {
    RasterSurface s(1, 1);
    const size_t before = RasterSurface::liveObjectCount();
    const GdiObject pen = s.CreatePen(PS_SOLID, 1, 0);
    const GdiObject brush = s.CreateSolidBrush(0);
    EXPECT_EQ(RasterSurface::liveObjectCount(), before + 2);
    // A width of 2 and a style other than PS_SOLID are both refused with 0, and a refusal must not
    // raise the count.
    EXPECT_EQ(s.CreatePen(PS_SOLID, 2, 0), 0u);
    EXPECT_EQ(s.CreatePen(1, 1, 0), 0u);
    EXPECT_EQ(RasterSurface::liveObjectCount(), before + 2);
    const GdiObject stockPen = s.SelectObject(pen);
    EXPECT_TRUE(s.DeleteObject(stockPen)) << "stock objects are never deleted, nor refused";
    // The pen is still selected here, yet it leaves the count at once, and deleting the same
    // handle again fails.
    EXPECT_TRUE(s.DeleteObject(pen));
    EXPECT_FALSE(s.DeleteObject(pen));
    EXPECT_TRUE(s.DeleteObject(brush));
    EXPECT_FALSE(s.DeleteObject(0));
    EXPECT_EQ(RasterSurface::liveObjectCount(), before);
}

TEST(RasterObjects, ThreadsCreateAndDeleteWithoutLosingCount) {
    const size_t before = RasterSurface::liveObjectCount();
    constexpr int perThread = 2000;
    std::vector<std::vector<GdiObject>> made(4);
    std::vector<std::thread> threads;
    // Each thread fills its own vector, and `made` has its full size before the first one starts,
    // so the references stay valid without a lock.
    for (auto& handles : made) {
        threads.emplace_back([&handles] {
            RasterSurface s(1, 1);
            for (int i = 0; i < perThread; ++i) {
                handles.push_back(i % 2 ? s.CreatePen(PS_SOLID, 1, i) : s.CreateSolidBrush(i));
                // Of the 2000 objects a thread makes, 667 (i = 0, 3, ... 1998) go again at once,
                // so four threads leave 4 * 1333 = 5332 alive.
                if (i % 3 == 0) {
                    s.DeleteObject(handles.back());
                    handles.pop_back();
                }
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    std::set<GdiObject> distinct;
    size_t total = 0;
    for (const auto& handles : made) {
        distinct.insert(handles.begin(), handles.end());
        total += handles.size();
    }
    EXPECT_EQ(distinct.size(), total) << "live handles are unique across threads";
    EXPECT_EQ(RasterSurface::liveObjectCount(), before + total);
    // The surfaces that made these handles went with their threads; the objects live on, and an
    // unrelated surface can delete them.
    RasterSurface s(1, 1);
    for (GdiObject h : distinct) {
        EXPECT_TRUE(s.DeleteObject(h));
    }
    EXPECT_EQ(RasterSurface::liveObjectCount(), before);
}

}  // namespace
}  // namespace zv
