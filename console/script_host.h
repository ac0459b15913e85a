// What the script interpreter needs from the window that runs it: the registrar link, the monitor
// list, the command and reply fields, the line counter, the variables grid, and the event loop.
// The monitor window implements it for the application, kasmon-cli for headless runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "link/command_reply.h"

namespace kasmon {

class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    // --- the registrar ---

    // Sends one command through CommandExchange::SendCommand and returns its reply (the
    // process-wide last reply). Returns nullptr when nothing could be sent (no link chosen, the
    // application is stopping); whyNot then holds the reason (UTF-8) or stays empty.
    virtual const CommandReply* sendCommand(uint8_t code, std::string_view params, std::string& whyNot) = 0;
    // The last reply of the program, whichever window sent its command: "%Ret"N reads its answer
    // fields and operation 18 its status bytes, also before the script sent anything.
    virtual const CommandReply& lastReply() const = 0;

    // "SetSpeed": the port name chosen in the main window's port list.
    virtual std::string portName() const = 0;
    // "SetSpeed": closes the port and opens it again with portName() at speed; true when it opened.
    virtual bool reopenPort(int speed) = 0;
    // Selects speed in the main window's speed list; called only after reopenPort succeeded and only
    // for a speed the list holds (110 ... 115200).
    virtual void selectSpeed(int) {}

    // --- the window ---

    // A modal message box (UTF-8). The interpreter ends the run after every message but the ones
    // it documents as going on.
    virtual void showMessage(std::string_view text) = 0;
    // Adds one line to the monitor list. The line is code page 1251 bytes; "PC: " and "FP: " lines
    // carry frame bytes as they travelled, control bytes included.
    virtual void addMonitorLine(std::string_view line) = 0;
    // The command fields of a device-command line: "Код команды: " (two characters), "Пароль: "
    // (six characters) and "Данные:" (code page 1251).
    virtual void showCommandFields(std::string_view, std::string_view, std::string_view) {}
    // "Код ошибки:" and "Статус:" (six two-digit hexadecimal numbers, each followed by a space).
    virtual void showReplyFields(std::string_view, std::string_view) {}
    // "Ном. стр. скрипта:"; 0 after the end of the file.
    virtual void showLineNumber(long) {}
    // Variables grid: "New" makes the grid one row taller and fills row number (counted from 1 in
    // the run) with the number, the full name and an empty value.
    virtual void addVariableRow(int, std::string_view) {}
    // Variables grid: "Set" writes the value cell of row number and repaints the grid.
    virtual void setVariableValue(int, std::string_view) {}
    // Lets pending input through (repaint, the "Стоп" button, other windows). A stop pressed here
    // reaches the interpreter through ScriptInterpreter::requestStop.
    virtual void processPendingInput() {}
    // Repaints the window unless "Не перерисовывать форму" is checked.
    virtual void repaint() {}
    // Whether "Не выводить данные" is checked now (asked at every use, so that it can change
    // during a run).
    virtual bool suppressData() const { return false; }
};

}  // namespace kasmon
