// The registrar's modem: its state report (234, in the layout of the connected model) and the
// wireless speed test against an echo server (149 and 153), with the operations the windows use.
#include "cli/options.h"
#include "cli/subcommands.h"
#include "service/modem_state.h"
#include "service/wireless_test.h"
#include "shell/identification.h"

namespace kasmon::cli {
namespace {

namespace svc = service;
using Args = std::vector<std::string>;

// Lets Ctrl-C end the test's pauses.
class Interruptible final : public svc::WirelessObserver {
public:
    explicit Interruptible(CliContext& c) : c_(c) {}
    // Polled during the speed test's pauses.
    bool stopRequested() override { return c_.stopRequested(); }

private:
    CliContext& c_;
};

// The outcome of the read is kept, but its kind becomes `InvalidData` with the invalid-link-data
// message, for a report that could not be decoded.
int invalidReport(CliContext& c, const OperationOutcome& read) {
    OperationOutcome o = read;
    o.kind = OperationOutcome::Kind::InvalidData;
    o.message = tx(svc::kInvalidLinkData.data());
    return c.report(o, tx("Состояние модема"));
}

int modemCommand(CliContext& c, const Args& args) {
    // The only word accepted is "state". The model must be identified before the read, because the
    // model chooses the request and the layout.
    const Arguments a = Syntax("modem").word({"state"}).flag("--print").parse(args);
    if (!a.ok()) return c.usage(a.error());
    const bool print = a.has("--print");
    if (const int s = c.connect(false); s != Ok) return s;
    // The model decides the layout of the report, as the menu item decides the window.
    const IdentifyResult id = c.session().identify();
    if (!id.identified()) return c.judge(id.reply, tx("идентификация регистратора"));
    const bool older = modelInGroupA(c.session().identity().modelName);
    // The older layout has no print option, so `--print` is refused only after identification
    // shows an older model.
    if (older && print) return c.usage(tx("modem state: --print: отчет модема этой модели не печатается"));
    const svc::ModemStateRead read =
        svc::readModemState(c.session(), c.password(), older ? std::nullopt : std::optional<bool>(print));
    if (read.outcome.kind == OperationOutcome::Kind::DeviceError) {
        // A device error is reported here with the registrar's error code and status line, so it
        // relies on the outcome carrying its reply.
        c.err() << "kasmon-cli: " << tx(svc::kModemStateError)
                << txf(" (код ошибки %1, %2)", printable(read.outcome.reply->errorCode),
                       statusLine(read.outcome.reply->statusBytes))
                << "\n";
        return DeviceError;
    }
    if (!read.outcome.ok()) return c.report(read.outcome, tx("Состояние модема"));
    if (older) {
        const auto r = svc::decodeOlderModemReport(read.data);
        if (!r) return invalidReport(c, read.outcome);
        c.out() << txf("Номер (ID_DEV) модема: %1\nДата персонализации: %2\nОжидаемое время истечения 72 часов: %3\n"
                       "Время первого не переданного чека в модеме: %4\nКоличество чеков не переданных модему: %5",
                       r->idDev, r->personalised, r->deadline, r->firstUnsent, r->unsentCount)
                << "\n";
        return Ok;
    }
    const auto r = svc::decodeModemReport(read.data);
    if (!r) return invalidReport(c, read.outcome);
    c.out() << txf("Дата формирования первого недоставленного документа: %1\n"
                   "Время формирования первого недоставленного документа: %2\nДата персонализации: %3\n"
                   "Время персонализации: %4\nФлаги модема: %5",
                   printable(r->unsentDate), printable(r->unsentTime), printable(r->personalDate),
                   printable(r->personalTime), hexByte(static_cast<uint8_t>(r->flags)))
            << "\n";
    // Each bit that has a caption and is set is listed under the hex value. For example, flags
    // 0x05 list the captions for bits 0 and 2. Bits without a caption appear only in the hex.
    for (size_t bit = 0; bit < svc::kModemFlagCaptions.size(); ++bit)
        if (r->flags & (1u << bit)) c.out() << "  " << tx(svc::kModemFlagCaptions[bit]) << "\n";
    return Ok;
}

int speedTestCommand(CliContext& c, const Args& args) {
    const Arguments a = Syntax("speed-test")
                            .option("--echo", "ADDRESS:PORT").required()
                            .option("--bytes", "N").required()
                            .parse(args);
    if (!a.ok()) return c.usage(a.error());
    const std::string& echo = a.value("--echo");
    const size_t colon = echo.rfind(':');
    if (colon == std::string::npos)
        return c.usage(txf("speed-test: --echo - ADDRESS:PORT, например 192.168.1.10:7, а не «%1»", echo));
    const svc::EchoServerInput server = svc::parseEchoServer(echo.substr(0, colon), echo.substr(colon + 1));
    if (!server.server) return c.usage(server.message);
    const auto amount = svc::parseEchoAmount(a.value("--bytes"));
    // The amount is checked before connecting, like the server.
    if (!amount) return c.usage(std::string(svc::kBadAmount));
    if (const int s = c.connect(); s != Ok) return s;
    Interruptible observer(c);
    const svc::SpeedTestResult t =
        svc::runSpeedTest(c.session(), c.clock(), c.password(), *server.server, *amount, observer);
    // If no exchange took place, only the outcome is reported and no figures are printed.
    if (!t.exchanged) return c.report(t.outcome, tx("Информация о соединении"));
    // An exchange that ran but did not finish its echo is a device error. The message tells a
    // missing echo server from a wireless error.
    if (t.echo != svc::SpeedTestResult::Echo::Done) {
        c.err() << "kasmon-cli: "
                << tx(t.echo == svc::SpeedTestResult::Echo::NoEchoServer ? svc::kNoEchoServer : svc::kWirelessError) << "\n";
        return DeviceError;
    }
    c.out() << txf("Объём передаваемых данных: %1\nВремя передачи-приема данных (мс): %2\n"
                   "Скорость передачи-приема данных (байт/сек): %3",
                   t.bytes, t.ms, t.rate ? std::to_string(*t.rate) : std::string(tx("не определена (время 0 мс)")))
            << "\n";
    // The outcome is still reported after the figures, so it decides the exit status.
    return c.report(t.outcome, tx("Тест скорости"));
}

}  // namespace

// The two modem entries: the state report and the speed test.
void addModemCommands(std::vector<Subcommand>& table) {
    table.push_back({"modem", tx("modem state [--print]   отчет о состоянии модема (в формате подключенной модели)"),
                     modemCommand});
    table.push_back({"speed-test",
                     tx("speed-test --echo ADDRESS:PORT --bytes N   регистратор обменивается N байтами (до 1048576)\n"
                     "                    с эхо-сервером; печатаются время и скорость"),
                     speedTestCommand});
}

}  // namespace kasmon::cli
