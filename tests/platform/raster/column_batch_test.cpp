// Narrow copies a surface puts off, mixed with every other use of the surfaces involved: each
// sequence runs once through the surfaces and once with every copy made by hand at the time
// it is asked for, and both must leave the same pixels and read the same values.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/raster/raster_surface.h"

namespace zv {
namespace {

// Taller than two bands of rows, so that copies are written out in several.
constexpr int32_t sideW = 24;
constexpr int32_t sideH = 75;

std::unique_ptr<RasterSurface> painted(uint32_t seed) {
    auto s = std::make_unique<RasterSurface>(sideW, sideH);
    for (int32_t i = 0; i < sideW * sideH; ++i) {
        s->pixels()[i] = (seed + static_cast<uint32_t>(i) * 7919u) & 0x00FFFFFFu;
    }
    return s;
}

struct Surfaces {
    std::unique_ptr<RasterSurface> target = painted(0x10000);
    std::unique_ptr<RasterSurface> source = painted(0x20000);
    std::unique_ptr<RasterSurface> other = painted(0x30000);
    // What the steps read back, in order.
    std::vector<uint64_t> read;
    // Surfaces moved from, kept to the end.
    std::vector<std::unique_ptr<RasterSurface>> movedFrom;
};

using Side = std::unique_ptr<RasterSurface> Surfaces::*;

// An unscaled copy as BitBlt makes it, pixel by pixel, clipped on both surfaces.
void copyByHand(RasterSurface& to, int32_t x, int32_t y, int32_t cx, int32_t cy,
                const RasterSurface& from, int32_t sx, int32_t sy) {
    const PixelBox box = boxOfExtent(x, y, cx, cy);
    for (int64_t row = box.top; row < box.bottom; ++row) {
        for (int64_t col = box.left; col < box.right; ++col) {
            const int64_t fx = col - x + sx;
            const int64_t fy = row - y + sy;
            if (col >= 0 && row >= 0 && col < to.width() && row < to.height() && fx >= 0 &&
                fy >= 0 && fx < from.width() && fy < from.height()) {
                to.pixels()[row * to.width() + col] = from.pixels()[fy * from.width() + fx];
            }
        }
    }
}

struct Step {
    std::string name;
    std::function<void(Surfaces&, bool byHand)> run;
};

Step column(Side to, Side from, int32_t x, int32_t y, int32_t cx, int32_t cy, int32_t sx,
            int32_t sy) {
    return {"copy", [=](Surfaces& s, bool byHand) {
                if (byHand) {
                    copyByHand(*(s.*to), x, y, cx, cy, *(s.*from), sx, sy);
                } else {
                    EXPECT_TRUE((s.*to)->BitBlt(x, y, cx, cy, (s.*from).get(), sx, sy, SRCCOPY));
                }
            }};
}

// Columns onto the target that cross bands, overlap (the later wins), reach back with a
// negative height and hang over every edge.
std::vector<Step> columns() {
    return {column(&Surfaces::target, &Surfaces::source, 3, 5, 1, 60, 0, 9),
            column(&Surfaces::target, &Surfaces::source, 3, 20, 2, 40, 5, 0),
            column(&Surfaces::target, &Surfaces::source, 4, 70, 3, -50, 1, 60),
            column(&Surfaces::target, &Surfaces::source, -1, -4, 2, 90, 0, 2),
            column(&Surfaces::target, &Surfaces::source, 22, 30, 4, 50, 21, 40),
            column(&Surfaces::target, &Surfaces::source, 10, 1, 8, 74, 0, 0)};
}

// More columns, mostly beside the first ones, so that they leave what a use did between
// them in sight.
std::vector<Step> moreColumns() {
    return {column(&Surfaces::target, &Surfaces::source, 6, 8, 1, 60, 2, 3),
            column(&Surfaces::target, &Surfaces::source, 7, 60, 2, -55, 0, 70),
            column(&Surfaces::target, &Surfaces::source, 18, 0, 3, 75, 20, 0),
            column(&Surfaces::target, &Surfaces::source, 23, 10, 2, 30, 0, 5),
            column(&Surfaces::target, &Surfaces::source, 8, 40, 2, 3, 1, 2)};
}

// Every other use of the three surfaces, each touching the columns' pixels.
std::vector<Step> uses() {
    const auto on = [](Side side, std::string name, std::function<void(RasterSurface&)> use) {
        return Step{std::move(name), [=](Surfaces& s, bool) { use(*(s.*side)); }};
    };
    const auto reading = [](Side side, std::string name,
                            std::function<uint64_t(RasterSurface&)> use) {
        return Step{std::move(name), [=](Surfaces& s, bool) { s.read.push_back(use(*(s.*side))); }};
    };
    std::vector<Step> steps;
    for (const Side side : {&Surfaces::target, &Surfaces::source}) {
        const std::string of = side == &Surfaces::target ? " of the target" : " of the source";
        steps.push_back(
            on(side, "SetPixel" + of, [](RasterSurface& r) { r.SetPixel(3, 30, 0x123456); }));
        steps.push_back(reading(side, "GetPixel" + of, [](RasterSurface& r) {
            return uint64_t{r.GetPixel(3, 30)} << 32 | r.GetPixel(5, 35);
        }));
        steps.push_back(on(side, "LineTo" + of, [](RasterSurface& r) {
            r.MoveToEx(0, 33);
            r.LineTo(20, 50);
        }));
        steps.push_back(on(side, "FillRect" + of, [](RasterSurface& r) {
            const GdiObject brush = r.CreateSolidBrush(0x00FF00);
            r.FillRect({2, 25, 9, 40}, brush);
            r.DeleteObject(brush);
        }));
        steps.push_back(on(side, "BLACKNESS" + of, [](RasterSurface& r) {
            r.BitBlt(4, 10, 2, 30, nullptr, 0, 0, 0x00000042);
        }));
        steps.push_back(on(side, "clear" + of, [](RasterSurface& r) { r.clear(0x0000FF); }));
        // Tall enough to be put off, for the copies after it to land over it.
        steps.push_back(on(side, "BLACKNESS over whole rows" + of, [](RasterSurface& r) {
            r.BitBlt(0, 3, r.width(), 70, nullptr, 0, 0, 0x00000042);
        }));
        steps.push_back(on(side, "FillRect over whole rows" + of, [](RasterSurface& r) {
            const GdiObject brush = r.CreateSolidBrush(0x3399CC);
            r.FillRect({0, 75, r.width(), 1}, brush);
            r.DeleteObject(brush);
        }));
        steps.push_back(
            on(side, "resize" + of, [](RasterSurface& r) { r.resize(30, 40, 0xFF0000); }));
        steps.push_back(on(side, "writing pixels()" + of,
                           [](RasterSurface& r) { r.pixels()[35 * r.width() + 3] = 0xABCDEF; }));
        steps.push_back(reading(side, "reading pixels()" + of, [](const RasterSurface& r) {
            return uint64_t{r.pixels()[30 * r.width() + 3]} << 32 | r.pixels()[35 * r.width() + 5];
        }));
        steps.push_back(on(side, "StretchDIBits" + of, [](RasterSurface& r) {
            const std::vector<uint32_t> bits(4 * 6, 0x777777);
            BitmapInfoHeader header;
            header.biWidth = 4;
            header.biHeight = -6;
            header.biPlanes = 1;
            header.biBitCount = 32;
            r.StretchDIBits(2, 28, 4, 6, 0, 0, 4, 6, bits.data(), header, DIB_RGB_COLORS, SRCCOPY);
        }));
        steps.push_back(on(side, "copy within" + of,
                           [](RasterSurface& r) { r.BitBlt(1, 20, 3, 30, &r, 3, 10, SRCCOPY); }));
        const Side away = side == &Surfaces::target ? &Surfaces::source : &Surfaces::target;
        steps.push_back(Step{"wide copy onto" + of, [=](Surfaces& s, bool) {
                                 (s.*side)->BitBlt(0, 20, 20, 30, (s.*away).get(), 2, 5, SRCCOPY);
                             }});
        steps.push_back(Step{"stretch onto" + of, [=](Surfaces& s, bool) {
                                 (s.*side)->StretchBlt(0, 20, 12, 40, (s.*away).get(), 2, 5, 5, 17,
                                                       SRCCOPY);
                             }});
        steps.push_back(Step{"row spread onto" + of, [=](Surfaces& s, bool) {
                                 (s.*side)->StretchBlt(2, 28, 6, 9, (s.*away).get(), 1, 30, 6, 1,
                                                       SRCCOPY);
                             }});
        steps.push_back(Step{"row spread from" + of, [=](Surfaces& s, bool) {
                                 s.other->StretchBlt(2, 28, 6, 9, (s.*side).get(), 1, 30, 6, 1,
                                                     SRCCOPY);
                             }});
        steps.push_back(Step{"wide copy from" + of, [=](Surfaces& s, bool) {
                                 s.other->BitBlt(0, 0, 20, 70, (s.*side).get(), 2, 1, SRCCOPY);
                             }});
        steps.push_back(Step{"stretch from" + of, [=](Surfaces& s, bool) {
                                 s.other->StretchBlt(0, 0, 20, 70, (s.*side).get(), 2, 1, 7, 33,
                                                     SRCCOPY);
                             }});
        steps.push_back(column(&Surfaces::other, side, 2, 3, 2, 70, 3, 1));
        steps.back().name = "column from" + of;
        steps.push_back(column(side, &Surfaces::other, 3, 15, 1, 50, 9, 4));
        steps.back().name = "column from the other onto" + of;
        steps.push_back(column(side, &Surfaces::other, 2, 33, 3, 3, 9, 4));
        steps.back().name = "short copy from the other onto" + of;
        steps.push_back(column(side, &Surfaces::other, 1, 12, 20, 50, 2, 7));
        steps.back().name = "wide copy from the other onto" + of;
        steps.push_back(Step{"moving" + of, [=](Surfaces& s, bool) {
                                 s.movedFrom.push_back(std::move(s.*side));
                                 s.*side = std::make_unique<RasterSurface>(
                                     std::move(*s.movedFrom.back()));
                             }});
        steps.push_back(
            Step{"replacing" + of, [=](Surfaces& s, bool) { s.*side = painted(0x40000); }});
    }
    steps.push_back(column(&Surfaces::source, &Surfaces::target, 5, 2, 2, 70, 4, 0));
    steps.back().name = "column from the target onto the source";
    steps.push_back(column(&Surfaces::source, &Surfaces::other, 5, 2, 2, 70, 4, 0));
    steps.back().name = "column from the other onto the source";
    return steps;
}

std::vector<uint32_t> pixelsOf(const RasterSurface& s) {
    return {s.pixels(), s.pixels() + static_cast<ptrdiff_t>(s.width()) * s.height()};
}

void run(const std::vector<Step>& steps, Surfaces& s, bool byHand) {
    for (const Step& step : steps) {
        step.run(s, byHand);
    }
}

TEST(ColumnBatch, EveryPairOfUsesAmongColumnsLeavesWhatCopyingAtOnceLeaves) {
    const std::vector<Step> all = uses();
    const std::vector<Step> before = columns();
    const std::vector<Step> between = moreColumns();
    for (const Step& first : all) {
        for (const Step& second : all) {
            std::vector<Step> steps = before;
            steps.push_back(first);
            steps.insert(steps.end(), between.begin(), between.end());
            steps.push_back(second);
            Surfaces batched;
            Surfaces byHand;
            run(steps, batched, false);
            run(steps, byHand, true);
            SCOPED_TRACE(first.name + ", then " + second.name);
            EXPECT_EQ(batched.read, byHand.read);
            // Read in an order that leaves the target, which may still hold copies, last.
            EXPECT_EQ(pixelsOf(*batched.other), pixelsOf(*byHand.other));
            EXPECT_EQ(pixelsOf(*batched.source), pixelsOf(*byHand.source));
            EXPECT_EQ(pixelsOf(*batched.target), pixelsOf(*byHand.target));
        }
    }
}

// Copies onto the target from the source, one a column unless told.
struct Columns {
    std::string name;
    std::vector<Step> steps;

    // A copy `times` over, which costs the rows nothing more but makes the batch dense enough
    // for them.
    Columns& add(int32_t x, int32_t y, int32_t cx, int32_t cy, int32_t sx, int32_t sy,
                 int times = 1) {
        for (int i = 0; i < times; ++i) {
            steps.push_back(column(&Surfaces::target, &Surfaces::source, x, y, cx, cy, sx, sy));
        }
        return *this;
    }
    // A column at every x, each reading row `shift(x)` at its top row 5.
    Columns& everyColumn(const std::function<int32_t(int32_t)>& shift) {
        for (int32_t x = 0; x < sideW; ++x) {
            add(x, 5, 1, 65, 3, shift(x), 3);
        }
        return *this;
    }
};

// Batches that are written out row by row where every column's copies land alike in any
// order, and those that must not be: the same pixels either way.
std::vector<Columns> batches() {
    const auto same = [](int32_t) { return 5; };
    std::vector<Columns> all;
    all.push_back(Columns{"one mapping", {}}.everyColumn(same).add(4, 0, 1, 30, 3, 0));
    all.push_back(
        Columns{"mappings a few rows apart", {}}.everyColumn([](int32_t x) { return x * 7 % 5; }));
    all.push_back(Columns{"mappings far apart", {}}.everyColumn(
        [](int32_t x) { return x % 3 * 20 + x % 2; }));
    all.push_back(Columns{"a later mapping over another", {}}
                      .everyColumn(same)
                      .add(5, 30, 1, 40, 3, 0)
                      .add(5, 60, 1, 15, 3, 30)
                      .add(6, 0, 1, 20, 3, 2));
    all.push_back(Columns{"a mapping under a later one", {}}
                      .everyColumn(same)
                      .add(5, 30, 1, 40, 3, 0)
                      .add(5, 20, 1, 20, 3, 2));
    all.push_back(Columns{"three mappings in a column", {}}
                      .everyColumn(same)
                      .add(7, 0, 1, 3, 3, 9)
                      .add(7, 70, 1, 5, 3, 0));
    all.push_back(Columns{"the first mapping again beside the second", {}}
                      .everyColumn(same)
                      .add(9, 10, 1, 20, 3, 0)
                      .add(9, 40, 1, 10, 3, 40));
    Columns bars{"bars of two a column apart, twice over", {}};
    for (int pass = 0; pass < 2; ++pass) {
        for (const int32_t x : {0, 2, 3, 5, 6, 8, 10, 11, 13, 14, 16, 17, 19, 21, 22}) {
            bars.add(x, 0, 2, 75 - x % 4, 0, 0, 4);
        }
        all.push_back(bars);
        bars.name += " again";
    }
    // A mirrored trace: each step's bar reads the rows it writes, and its mirror image reads
    // rows shifted its own way, some reaching back and some past the source's last row.
    Columns mirrored{"bars reading rows shifted each its own way", {}};
    for (const int32_t x : {0, 2, 3, 5, 6, 8, 10, 11, 13, 14, 16, 17, 19, 21, 22}) {
        const int32_t y = 3 + x * 3;
        mirrored.add(x, y, 2, 37 - y, 1, y).add(x, 74 - y, 2, y - 37, 1, y + x % 5 * 4);
    }
    all.push_back(mirrored);
    all.push_back(Columns{"over every edge", {}}
                      .everyColumn(same)
                      .add(-1, -5, 2, 90, 0, 0)
                      .add(22, 10, 3, 80, 2, 2)
                      .add(12, 60, 1, 30, 3, 0)
                      .add(13, -10, 1, 30, 3, 0));
    all.push_back(Columns{"reaching back", {}}.everyColumn(same).add(8, 70, 2, -60, 1, 60));
    all.push_back(
        Columns{"source columns far apart", {}}.everyColumn(same).add(11, 0, 4, 70, 20, 1));
    all.push_back(Columns{"sparse columns", {}}.add(2, 0, 1, 75, 0, 0).add(20, 0, 2, 75, 0, 3));
    return all;
}

TEST(ColumnBatch, BatchesWrittenRowByRowOrCopyByCopyLeaveWhatCopyingAtOnceLeaves) {
    for (const Columns& batch : batches()) {
        Surfaces batched;
        Surfaces byHand;
        run(batch.steps, batched, false);
        run(batch.steps, byHand, true);
        SCOPED_TRACE(batch.name);
        EXPECT_EQ(pixelsOf(*batched.target), pixelsOf(*byHand.target));
        EXPECT_EQ(pixelsOf(*batched.source), pixelsOf(*byHand.source));
    }
}

// Copies over a surface taller than the bands the write-out lists copies for go copy by
// copy over every band: later copies still win where they overlap.
TEST(ColumnBatch, CopiesOnASurfaceOfMoreBandsThanListedLandInTheirOrder) {
    constexpr int32_t tall = 40000;
    const auto source = painted(0x20000);
    RasterSurface batched(4, tall);
    RasterSurface byHand(4, tall);
    const int32_t copies[][4] = {{0, 10, 2, 60}, {1, 0, 2, 70}, {0, 39950, 3, 50}, {2, 20, 2, 40}};
    for (const auto& c : copies) {
        EXPECT_TRUE(batched.BitBlt(c[0], c[1], c[2], c[3], source.get(), 1, 2, SRCCOPY));
        copyByHand(byHand, c[0], c[1], c[2], c[3], *source, 1, 2);
    }
    EXPECT_EQ(pixelsOf(batched), pixelsOf(byHand));
}

// A target that goes with its copies still put off, then its source changing, must neither
// leave the source pointing at it nor write anywhere.
TEST(ColumnBatch, ATargetDestroyedWithCopiesPutOffLeavesItsSourceFree) {
    RasterSurface source(4, 40);
    source.clear(0x00FF00);
    {
        RasterSurface target(4, 40);
        EXPECT_TRUE(target.BitBlt(1, 0, 1, 40, &source, 0, 0, SRCCOPY));
    }
    source.clear(0x0000FF);
    RasterSurface next(4, 40);
    EXPECT_TRUE(next.BitBlt(1, 0, 1, 40, &source, 0, 0, SRCCOPY));
    EXPECT_EQ(next.GetPixel(1, 39), 0x0000FFu);
}

}  // namespace
}  // namespace zv
