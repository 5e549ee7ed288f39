#pragma once

#include "gui/Application.h"

#include <functional>
#include <utility>
#include <vector>

// A form of the application that is made when it is first wanted rather than
// at start, since a session may never show it. Current is the form's global
// pointer, which the form itself sets and clears. What the program sets in
// the form waits until it is made.
template <typename Form>
class TFormOnFirstUse {
public:
    explicit TFormOnFirstUse(Form*& current) : Current(current) {}
    TFormOnFirstUse(const TFormOnFirstUse&) = delete;
    TFormOnFirstUse& operator=(const TFormOnFirstUse&) = delete;

    // From now on Get makes the form, owned by the application (or, with
    // false, no longer does).
    void Allow(bool allowed = true) { Allowed = allowed; }
    bool IsAllowed() const { return Allowed; }

    // The form, made now when it is allowed and not made yet; null when it
    // neither exists nor may be made.
    Form* Get()
    {
        if (!Current && Allowed) {
            Application().CreateForm<Form>();
            if (Current)
                for (const auto& setUp : SetUps)
                    setUp(*Current);
        }
        return Current;
    }

    // Runs the set-up on the form now when it exists, and on the form made later otherwise.
    void WhenMade(std::function<void(Form&)> setUp)
    {
        if (Current)
            setUp(*Current);
        else
            SetUps.push_back(std::move(setUp));
    }

private:
    Form*& Current;
    bool Allowed = false;
    std::vector<std::function<void(Form&)>> SetUps;
};
