#pragma once

// Whether this process holds raised rights: a token of the administrators
// that User Account Control lets act as such (a program started "as
// administrator", or any program of an administrator where that control is
// off). False when it cannot be told.
bool RunsRaised();
