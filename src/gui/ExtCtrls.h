#pragma once

#include "WinControl.h"

enum class TBevel { None, Lowered };

// A plain area that holds other controls, with an optional lowered inner bevel
// and a caption centred on it.
class TPanel : public TWinControl {
public:
    TPanel(TWinControl* parent, int left, int top, int width, int height);

    void SetCaption(const std::string& caption) override;
    void SetBevel(TBevel bevel);

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(HDC dc);

    TBevel Bevel = TBevel::Lowered;
};
