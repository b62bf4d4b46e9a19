// The dialog runner under its former name: acts on the next modal dialog of a class from inside its
// real modal loop, then ends it with wxID_CANCEL whatever the action did.
#pragma once

#include <functional>
#include <utility>

#include "support/ModalWatch.h"
#include "support/WindowShot.h"

template <class T>
class ModalActor : public WhenShown<T> {
public:
    // settleMs and tries are no longer used: the runner waits on the dialog being ready instead.
    explicit ModalActor(std::function<void(T&)> action, int /*settleMs*/ = 0, int /*tries*/ = 0,
                        std::function<bool(T&)> ready = {})
        : WhenShown<T>(std::move(action), std::move(ready), wxID_CANCEL)
    {
    }
};
