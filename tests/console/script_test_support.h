// A recording script host on the in-process simulated registrar, and a temporary folder for the
// script files of a test.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/script_interpreter.h"
#include "link/command_exchange.h"
#include "link/cp1251.h"
#include "tests/support/sim_fixture.h"

namespace kasmon::test {

// Records everything the interpreter shows; sends through a real CommandExchange.
class RecordingHost : public ScriptHost {
public:
    explicit RecordingHost(CommandExchange& exchange) : exchange_(exchange) {}

    const CommandReply* sendCommand(uint8_t code, std::string_view params, std::string& whyNot) override {
        ++sends;
        const CommandReply* r = exchange_.SendCommand(code, params);
        if (!r) whyNot = exchange_.refusal();
        return r;
    }
    const CommandReply& lastReply() const override { return exchange_.reply(); }
    std::string portName() const override { return port; }
    bool reopenPort(int speed) override {
        reopened.push_back(speed);
        return portOpens;
    }
    void selectSpeed(int speed) override { selected.push_back(speed); }

    void showMessage(std::string_view text) override { messages.emplace_back(text); }
    void addMonitorLine(std::string_view line) override {
        monitorRaw.emplace_back(line);
        monitor.push_back(cp1251ToUtf8(line));
    }
    void showCommandFields(std::string_view code, std::string_view password, std::string_view data) override {
        commandFields.push_back(std::string(code) + "|" + std::string(password) + "|" + std::string(data));
    }
    void showReplyFields(std::string_view code, std::string_view status) override {
        replyFields.push_back(std::string(code) + "|" + std::string(status));
    }
    void showLineNumber(long n) override { lineNumbers.push_back(n); }
    void addVariableRow(int number, std::string_view name) override {
        gridRows.push_back(std::to_string(number) + ":" + std::string(name));
    }
    void setVariableValue(int number, std::string_view value) override {
        gridValues.push_back(std::to_string(number) + "=" + std::string(value));
    }
    void processPendingInput() override {
        ++pendingCalls;
        if (onPending) onPending();
    }
    void repaint() override { ++repaints; }
    bool suppressData() const override { return suppress; }

    // Knobs.
    std::string port = "/dev/ttyS0";
    bool portOpens = true;
    bool suppress = false;
    std::function<void()> onPending;

    // What was shown; monitor lines both as code page 1251 bytes and as UTF-8.
    std::vector<std::string> messages;
    std::vector<std::string> monitor;
    std::vector<std::string> monitorRaw;
    std::vector<std::string> commandFields;
    std::vector<std::string> replyFields;
    std::vector<long> lineNumbers;
    std::vector<std::string> gridRows;
    std::vector<std::string> gridValues;
    std::vector<int> reopened;
    std::vector<int> selected;
    int sends = 0;
    int pendingCalls = 0;
    int repaints = 0;

private:
    CommandExchange& exchange_;
};

// A temporary folder removed with the object.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kasmon-script-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data())) path_ = buf.data();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes bytes to a file in the folder and returns its full name.
    std::string write(const std::string& name, std::string_view bytes) const {
        const std::filesystem::path p = path_ / name;
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }

private:
    std::filesystem::path path_;
};

// The simulator, an exchange on it, a recording host and an interpreter.
class ScriptTest : public SimTest {
protected:
    void SetUp() override { exchange.setTransport(&transport); }

    // Runs a script given as its text (written as it stands, UTF-8 for non-ASCII literals).
    ScriptOutcome runScript(std::string_view text) { return interpreter.run(dir.write("script.txt", text)); }

    // The requests the registrar received, each as "CC params" (hexadecimal code, a space, the
    // parameter text in UTF-8).
    std::vector<std::string> requests() const {
        std::vector<std::string> out;
        for (const auto& e : registrar.journal()) {
            char code[4];
            std::snprintf(code, sizeof code, "%02X", e.command);
            out.push_back(std::string(code) + " " + cp1251ToUtf8(e.params));
        }
        return out;
    }

    std::vector<std::string> variables() const {
        std::vector<std::string> out;
        for (const auto& v : interpreter.variables()) out.push_back(cp1251ToUtf8(v.name) + "=" + cp1251ToUtf8(v.value));
        return out;
    }

    CommandExchange exchange{clock};
    RecordingHost host{exchange};
    ScriptInterpreter interpreter{host, clock};
    TempDir dir;
};

}  // namespace kasmon::test
