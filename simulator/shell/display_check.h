#pragma once

#include <QtGlobal>

namespace t4200::shell {

// While it lives, a toolkit that finds no display to open the window on ends the program with one
// line on standard error and exit status 1, instead of its own several lines and an abort.
class DisplayCheck {
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

private:
    QtMessageHandler previous_ = nullptr;
};

}  // namespace t4200::shell
