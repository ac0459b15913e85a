// A date box shown as "dd.mm.yy" with a drop-down calendar; hands out the six digits DDMMYY the
// registrar takes, built from the date itself, never from the display text.
#pragma once

#include <QDateEdit>
#include <string>
#include <string_view>

#include "link/clock.h"

namespace ui {

class DateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);
    // Shows the day of a moment of the clock, in local time.
    void setDay(kasmon::Clock::TimePoint moment);
    // DDMMYY of the date shown.
    std::string registrarDate() const;
    // Shows a DDMMYY date; false (and the box unchanged) when it is not a day that exists.
    bool setRegistrarDate(std::string_view ddmmyy);
};

}  // namespace ui
