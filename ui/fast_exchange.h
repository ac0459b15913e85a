// The tick box "Ускоренный обмен (115200)" of the bulk-transfer windows, and the transfer run
// through it: at 115200 with the registrar's own speed restored after, or as it is.
#pragma once

#include <QCheckBox>
#include <QString>

#include <functional>
#include <string_view>

namespace kasmon {
class RegistrarSession;
}

namespace ui {

QCheckBox* fastExchangeBox(QWidget* parent);

struct FastRun {
    bool transferRan = true;
    bool failed = false;  // the speed switch or the return failed
    // Said after the transfer's own message (where the registrar was left, or that the link has no
    // line speed); when the transfer did not run, the whole message. Empty for a plain transfer.
    QString note;
    // The transfer's message with the note after it.
    QString with(const QString& text) const { return note.isEmpty() ? text : text + "\n" + note; }
};

// Runs transfer, at 115200 when fast. password is the access password (code page 1251).
FastRun runTransfer(kasmon::RegistrarSession& session, bool fast, std::string_view password,
                    const std::function<void()>& transfer);

}  // namespace ui
