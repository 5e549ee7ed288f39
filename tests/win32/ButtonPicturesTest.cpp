// The pictures on buttons as the button draws them, read back pixel by pixel.
#include "gui/Form.h"
#include "gui/StdCtrls.h"
#include "support/WindowPixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The pixels of the button's picture: the part left of its caption where the
// picture lies, inside the frame a focused button shows.
std::vector<uint32_t> PictureArea(const WindowPixels& shot, int size)
{
    std::vector<uint32_t> area;
    for (int y = 4; y < shot.Height - 4; ++y)
        for (int x = 5; x < 5 + 2 * size; ++x)
            area.push_back(shot.At(x, y));
    return area;
}

class ButtonPictures : public testing::Test {
protected:
    void SetUp() override
    {
        Form.SetClientSize(300, 100);
        First = Form.Add<TBitBtn>(10, 10, 90, 25, "&Okay", TGlyph::Ok);
        Second = Form.Add<TBitBtn>(110, 10, 90, 25, "&Okay", TGlyph::Ok);
        Form.Show();
    }

    TForm Form;
    TBitBtn* First = nullptr;
    TBitBtn* Second = nullptr;
};

} // namespace

TEST_F(ButtonPictures, AFocusedButtonsPictureLiesOnTheButtonsFaceAsAnUnfocusedOnesDoes)
{
    Second->SetFocus();
    ASSERT_EQ(::GetFocus(), Second->Handle());
    const std::vector<uint32_t> unfocused = PictureArea(PixelsOf(First->Handle()), 16);
    const std::vector<uint32_t> focused = PictureArea(PixelsOf(Second->Handle()), 16);
    size_t black = 0;
    for (uint32_t pixel : focused)
        black += pixel == 0;
    EXPECT_EQ(black, 0u) << "the picture of the focused button lies on black";
    EXPECT_EQ(focused, unfocused);
}
