// Pixel reads and writes, colour values with a high byte, and pen and brush selection: the
// raster against GDI.

#include <gtest/gtest.h>

#include <string>

#include "reference_canvas.h"

namespace zv {
namespace {

// Palette indices (bit 24), colour-table indices (0x10FF....), plain colours with other
// high bytes, and the negative values a packed-colour subtraction runs into.
constexpr Colour highByteColours[] = {
    0x01000000, 0x01000005, 0x01000013, 0x01000014, 0x0100FFFF, 0x02123456,
    0x03123456, 0x10FF0003, 0x10FE0003, 0x80123456, 0xFE123456, 0xFF123456,
    0xFFFF0005, 0xFFFEFEFF, 0xFFFFFFFF, 0x00FFFFFF, 0x7F7B7B7B, 0xFEFEFEFF,
};

TEST(PixelReference, GetPixelAndSetPixelAnswerLikeGdi) {
    expectSameAsGdi([](Canvas& canvas) {
        DeviceContext& s = canvas.surface(7, 5, 8, "pixels");
        for (int32_t y = -1; y <= 5; ++y) {
            for (int32_t x = -1; x <= 7; ++x) {
                canvas.record(s.GetPixel(x, y));
            }
        }
        int32_t x = 0;
        for (Colour c : highByteColours) {
            canvas.record(s.SetPixel(x % 7, x / 7, c));
            canvas.record(s.SetPixel(-1 - x, 2, c));
            ++x;
        }
    });
}

TEST(PixelReference, PensAndBrushesWithHighByteColours) {
    expectSameAsGdi([](Canvas& canvas) {
        for (Colour c : highByteColours) {
            DeviceContext& s = canvas.surface(6, 3, 1, std::to_string(c));
            const GdiObject pen = s.CreatePen(PS_SOLID, 1, c);
            const GdiObject previous = s.SelectObject(pen);
            s.MoveToEx(0, 0);
            s.LineTo(6, 0);
            s.SelectObject(previous);
            s.DeleteObject(pen);
            const GdiObject brush = s.CreateSolidBrush(c);
            s.FillRect({0, 1, 6, 3}, brush);
            s.DeleteObject(brush);
        }
    });
}

TEST(PixelReference, SelectionAnswersAndAPenDeletedWhileSelected) {
    expectSameAsGdi([](Canvas& canvas) {
        DeviceContext& s = canvas.surface(9, 4, 0, "selection");
        const GdiObject red = s.CreatePen(PS_SOLID, 1, 0x0000FF);
        const GdiObject green = s.CreatePen(PS_SOLID, 0, 0x00FF00);
        const GdiObject brush = s.CreateSolidBrush(0xFF0000);
        const GdiObject stockPen = s.SelectObject(red);
        canvas.record(stockPen != 0);
        canvas.record(s.SelectObject(green) == red);
        const GdiObject stockBrush = s.SelectObject(brush);
        canvas.record(stockBrush != 0 && stockBrush != stockPen);
        canvas.record(s.SelectObject(stockBrush) == brush);
        canvas.record(s.SelectObject(0));
        // The default pen draws black; a deleted pen that is still selected keeps drawing.
        canvas.record(s.SelectObject(stockPen) == green);
        s.MoveToEx(0, 0);
        s.LineTo(9, 0);
        s.SelectObject(red);
        canvas.record(s.DeleteObject(red));
        s.MoveToEx(0, 1);
        s.LineTo(9, 1);
        canvas.record(s.SelectObject(stockPen) == red);
        canvas.record(s.DeleteObject(green));
        canvas.record(s.DeleteObject(brush));
        canvas.record(s.DeleteObject(stockPen));
        canvas.record(s.DeleteObject(0));
        s.MoveToEx(0, 2);
        s.LineTo(9, 2);
    });
}

}  // namespace
}  // namespace zv
