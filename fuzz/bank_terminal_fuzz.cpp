// The bank terminal's messages as the card payment reads them, from a terminal that sends any
// bytes: the acknowledgement, the card data and the transaction answer, each with its length. The
// payment ends on the FakeClock, registers nothing but what the terminal approved, and puts no
// terminal byte that could break a parameter text into the registrar's commands. The tag lookup
// and the message codec see the same bytes as a payload.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "link/command_codes.h"
#include "link/command_exchange.h"
#include "link/command_set.h"
#include "sales/bank_terminal.h"
#include "shell/registrar_session.h"
#include "sim/registrar.h"
#include "sim/simulated_links.h"

using namespace kasmon;

namespace {

// A terminal that sends the given bytes as they are asked for, then stays silent.
class TerminalLine final : public Transport {
public:
    TerminalLine(Clock& clock, std::string_view bytes) : clock_(clock), bytes_(bytes) {}
    LinkKind kind() const override { return LinkKind::Serial; }
    bool isOpen() const override { return true; }
    WriteOutcome writeFrame(std::string_view) override { return WriteOutcome::Sent; }
    ReadResult readByte() override {
        if (at_ < bytes_.size()) return {ReadResult::Kind::Byte, static_cast<uint8_t>(bytes_[at_++])};
        clock_.sleepMs(100);
        return {ReadResult::Kind::Empty, 0};
    }

private:
    Clock& clock_;
    std::string_view bytes_;
    size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The codec on the bytes as a payload.
    if (const auto m = terminal::encode(bytes)) {
        if (m->size() != bytes.size() + 2 || m->substr(2) != bytes) std::abort();
    }
    for (const char* tag : {"00", "01", "58"}) {
        if (const auto v = terminal::tagValue(bytes, tag)) {
            if (v->size() >= bytes.size()) std::abort();
            const std::string clean = terminal::cleaned(*v);
            for (unsigned char c : clean)
                if (c < 0x20 || c == ';' || c == 0x7F) std::abort();
        }
    }

    // The payment on the simulated registrar with a receipt of 12.50 open.
    FakeClock clock(fuzz::fakeClockStart());
    sim::Registrar registrar(clock);
    sim::SimulatedLinks links(registrar, clock);
    CommandExchange exchange(clock);
    DeviceCommandSet commands(exchange);
    RegistrarSession session(clock, exchange, commands, links);
    if (!session.openSerial("/dev/ttyKASMON", 9600)) std::abort();
    session.run([](DeviceCommandSet& c) { return c.AddArticle("418263", 101, "Tea", Cents{1250}, 1, 1); });
    session.run([](DeviceCommandSet& c) { return c.OpenFiscalReceipt("418263", 1, 1, 0); });
    session.run([](DeviceCommandSet& c) { return c.SellItem("418263", 101, Thousandths{1000}, Cents{1250}); });
    registrar.clearJournal();

    TerminalLine line(clock, bytes);
    CardPaymentRequest request;
    request.password = "418263";
    request.paymentType = 1;
    request.amountCents = 1250;
    const CardPaymentOutcome r = payByCard(session, line, clock, request, nullptr);
    if (r.terminalFailed && (r.registered || !registrar.journal().empty())) std::abort();
    if (r.declined && r.registered) std::abort();
    if (r.transactionId.size() > 20) std::abort();
    // Every command that reached the registrar kept the password as its first field and the
    // terminal's bytes within their own fields.
    for (const auto& e : registrar.journal()) {
        if (e.params.substr(0, 7) != "418263;") std::abort();
        for (unsigned char c : e.params)
            if (c < 0x20) std::abort();
        if (e.command == cmd::BankCardPayment) {
            size_t fields = 0;
            for (char c : e.params) fields += c == ';';
            if (fields != 4) std::abort();
        }
    }
    return 0;
}
