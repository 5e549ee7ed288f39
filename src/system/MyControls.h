#pragma once

class TComboBox;
class TWinControl;

// The number the combo box shows, or the default for an empty box. A text that
// is no decimal int, or a number outside the limits, is reported in the
// Warning dialog; the box then shows the default, gets the focus, and the
// default is returned. The failure stays in Err, its flag cleared.
int GetIntFromComboBox(TComboBox* box, int minimum, int maximum, int defaultValue);
// Without limits, and 0 for an empty box.
int GetIntFromComboBox(TComboBox* box);

// Gives the control the input focus. A control that cannot take it (hidden or
// disabled) keeps its state: the failure stays in Err, its flag cleared.
void MyFocusControl(TWinControl* control);
