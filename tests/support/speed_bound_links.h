// Serial links where the simulated registrar hears only requests sent at its own line speed (it
// follows command 39), on its one port; every other port is a line where nobody answers. Records
// each opening and every frame written, whichever line it went to.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "link/clock.h"
#include "shell/links.h"
#include "sim/registrar.h"
#include "sim/sim_transport.h"

namespace kasmon::test {

class SpeedBoundLinks final : public LinkProvider {
public:
    SpeedBoundLinks(sim::Registrar& registrar, Clock& clock) : registrar_(registrar), line_(*this), live_(registrar, clock), clock_(clock) {}

    std::string registrarPort = "/dev/ttyKASMON";
    std::vector<std::string> ports{"/dev/ttyS0", "/dev/ttyKASMON"};
    std::set<std::string> unopenable;  // ports that do not open
    // Openings of the registrar's port at this speed fail this many times.
    int failOpenSpeed = 0;
    int failOpenCount = 0;

    std::vector<std::pair<std::string, int>> opened;  // every opening, in order
    std::vector<std::string> frames;                  // every frame written, in order
    long emptyReads = 0;                              // reads of a line where nobody answered

    std::vector<std::string> listPorts() override { return ports; }
    int findVirtualPort(int, std::string&) override { return -2; }
    int restartVirtualPort(int, std::string&, std::vector<std::string>&) override { return -2; }
    Transport* openSerial(const std::string& portName, int speed) override {
        if (unopenable.count(portName)) return nullptr;
        if (portName == registrarPort && speed == failOpenSpeed && failOpenCount > 0) {
            --failOpenCount;
            return nullptr;
        }
        opened.emplace_back(portName, speed);
        port_ = portName;
        speed_ = speed;
        return &line_;
    }
    std::string lastError() const override { return "порт не открывается"; }
    bool closeSerial() override {
        port_.clear();
        return true;
    }
    bool usbProbeLibrary() override { return false; }
    Transport* usbConnect() override { return nullptr; }
    void usbDisconnect() override {}

    // The command codes of every frame written.
    std::vector<int> codes() const {
        std::vector<int> out;
        for (const std::string& f : frames) out.push_back(static_cast<unsigned char>(f.at(3)));
        return out;
    }

private:
    // The port as the program sees it: the registrar behind it when it listens at the port's speed.
    class Line final : public Transport {
    public:
        explicit Line(SpeedBoundLinks& owner) : o_(owner) {}
        LinkKind kind() const override { return LinkKind::Serial; }
        bool isOpen() const override { return !o_.port_.empty(); }
        WriteOutcome writeFrame(std::string_view frame) override {
            o_.frames.emplace_back(frame);
            heard_ = o_.port_ == o_.registrarPort && o_.speed_ == o_.registrar_.state().lineSpeed;
            if (!heard_) return WriteOutcome::Sent;
            return o_.live_.writeFrame(frame);
        }
        ReadResult readByte() override {
            if (heard_) return o_.live_.readByte();
            ++o_.emptyReads;
            o_.clock_.sleepMs(100);
            return {};
        }

    private:
        SpeedBoundLinks& o_;
        bool heard_ = false;
    };

    sim::Registrar& registrar_;
    Line line_;
    sim::SimTransport live_;
    Clock& clock_;
    std::string port_;
    int speed_ = 0;
};

}  // namespace kasmon::test
