// Device configuration: the logo, the receipt header and advertising text, the serial number of a
// new registrar, the mode passwords and fiscalisation.
#include <algorithm>
#include <sstream>

#include "cli/fast_option.h"
#include "cli/options.h"
#include "cli/subcommands.h"
#include "config/bmp_image.h"
#include "config/fiscalisation.h"
#include "config/header_lines.h"
#include "config/logo_download.h"
#include "config/logo_lines.h"
#include "config/tax_table.h"
#include "link/cp1251.h"
#include "link/parameter_field.h"
#include "shell/file_replace.h"
#include "shell/identification.h"

namespace kasmon::cli {
namespace {

// "--size XxY": both numbers from 1 to 65535.
bool parseSize(const std::string& text, int& x, int& y) {
    // The text is split at its first 'x' or 'X' and each side goes through logoSize; "128x64"
    // gives x = 128 and y = 64. x and y are written only after both sides parse, so a refused size
    // leaves them as they were.
    const size_t sep = text.find_first_of("xX");
    if (sep == std::string::npos) return false;
    const auto a = logoSize(std::string_view(text).substr(0, sep));
    const auto b = logoSize(std::string_view(text).substr(sep + 1));
    if (!a || !b) return false;
    x = *a;
    y = *b;
    return true;
}

// "read [--out FILE]", the same for everything read to a file: the file named (its value), or
// standard output without it.
Arguments readArguments(const std::string& command, const std::vector<std::string>& args) {
    // Callers pass the rest after the word "read", so only --out is left to parse;
    // a.value("--out") is empty when it is not given, and printOrSave takes that as standard
    // output.
    return Syntax(command).option("--out", "FILE").parse(args);
}

// What was read goes to standard output, or as the whole file: a file is never left half written.
int printOrSave(CliContext& c, const std::string& text, const std::string& out) {
    // An empty name sends the text to standard output. Otherwise a nonzero result of
    // replaceFileContent is an error number that fileProblem puts into words, and the status is
    // FileError (5) even though the registrar was read successfully.
    if (out.empty()) {
        c.out() << text;
        return Ok;
    }
    if (const int error = replaceFileContent(out, text)) {
        c.err() << "kasmon-cli: " << fileProblem(tx("записать"), out, error) << "\n";
        return FileError;
    }
    return Ok;
}

// The largest files these subcommands read: a header of 14 lines, and the numbers with a tax
// table of at most nine groups; far beyond any such file, far below any harm.
constexpr std::size_t kHeaderFileLimit = 64 * 1024;
constexpr std::size_t kFiscalParamsFileLimit = 64 * 1024;


// The typed value is checked as one field. On failure the usage error is told and status becomes
// its exit status (2), so the caller returns status whenever the optional is empty. The order here
// is value, then name; the network file's helper takes them the other way round.
std::optional<std::string> oneField(CliContext& c, const std::string& value, const std::string& name, int& status) {
    const FieldCheck check = checkField(value);
    if (!check.value) status = c.usage(fieldMessage(name, check));
    return check.value;
}

// The steps are: parse the arguments, check --size, read and decode the BMP, and then either print
// the packed lines without a registrar or connect and load them. Every check of the file and the
// size happens before connect, so bad input sends nothing.
int logo(CliContext& c, const std::vector<std::string>& args) {
    // --print-lines here and in runCommand's check for a run without a port are the same word.
    const Arguments a = Syntax("logo")
                            .argument("FILE.bmp")
                            .option("--size", "XxY")
                            .flag("--print-lines")
                            .flag("--fast")
                            .parse(args);
    if (!a.ok()) return c.usage(a.error());
    const bool fast = a.has("--fast");
    const bool printOnly = a.has("--print-lines");
    const std::string& file = a.value("FILE.bmp");
    const bool sized = a.has("--size");
    const std::string& size = a.value("--size");
    int x = 0, y = 0;
    // --size is parsed only when it is given; without it x and y are set from the picture below.
    if (sized && !parseSize(size, x, y))
        return c.usage(txf("logo: --size - XxY, целые числа от 1 до 65535, а не «%1»", size));
    // readInput sets status whenever it returns nothing, so FileError is only the starting value.
    int status = FileError;
    const auto bytes = c.readInput(file, bmp::kLargestFile, tx("рисунок логотипа"), status);
    if (!bytes) return status;
    // The bytes read are handed to the decoder as unsigned bytes. A picture it cannot decode is
    // bad input (Usage), and nothing has been sent yet.
    const bmp::Decoded d =
        bmp::decode(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    if (!d.picture) return c.usage(file + ": " + d.error);
    // Without --size the area starts as the whole picture. In the registrar path it is then cut to
    // the registrar's limits: a 600x200 picture with limits of 384x150 becomes 384x150.
    if (!sized) {
        x = d.picture->width;
        y = d.picture->height;
    }
    // This path never connects; the lines go to standard output, one per line.
    if (printOnly) {
        // Without a registrar there are no limits to fill up to: the area stays within the picture.
        if (const auto problem = logoSizeProblem(x, y, std::nullopt, *d.picture)) return c.usage(*problem);
        for (const std::string& line : logoLines(packLogo(*d.picture, x, y))) c.out() << line << "\n";
        return Ok;
    }
    // The link opens and greets the registrar before the limits are read, so a failure here ends
    // the run before any logo line is sent.
    if (const int s = c.connect(); s != Ok) return s;
    // Everything that talks to the registrar runs inside runMaybeFast, which is given the --fast
    // flag; the lambda's return value becomes the exit status.
    return runMaybeFast(c, fast, [&]() -> int {
        std::optional<LogoLimits> limits;
        if (const int s = c.report(readLogoLimits(c.session(), c.password(), limits), tx("размер логотипа")); s != Ok)
            return s;
        // A successful read that still gives no limits is treated as a bad answer from the
        // registrar (DeviceError, 1).
        if (!limits) {
            c.err() << "kasmon-cli: " << tx("регистратор не сообщил допустимый размер логотипа") << "\n";
            return DeviceError;
        }
        // Only a size taken from the picture is cut down to the limits. A size given with --size
        // is kept as typed and is left to logoSizeProblem to refuse.
        if (!sized) {
            x = std::min(x, limits->maxWidth);
            y = std::min(y, limits->maxHeight);
        }
        // A size the registrar cannot hold would overwrite the stored logo with part of this one and
        // then fail: it is refused before the first line.
        if (const auto problem = logoSizeProblem(x, y, limits, *d.picture)) return c.usage(*problem);
        const std::vector<std::string> lines = logoLines(packLogo(*d.picture, x, y));
        // c is passed as the Progress, so its stopRequested (Ctrl-C) is there to be asked during
        // the download.
        const OperationOutcome o = downloadLogo(c.session(), c.password(), lines, x, y, &c);
        if (const int s = c.report(o, tx("загрузка логотипа")); s != Ok) return s;
        // txn picks the plural form from the number of lines, and txf then fills %1 and %2 with
        // the width and height.
        c.out() << txf(txn("Логотип %1x%2 загружен: %n строк", "Логотип %1x%2 загружен: %n строк", lines.size()).c_str(), x, y)
                << "\n";
        return Ok;
    });
}

// The word "read" or "write" is checked first; the rest of the arguments is then parsed by the
// syntax of that word alone.
int header(CliContext& c, const std::vector<std::string>& args) {
    const Arguments top = Syntax("header").word({"read", "write"}).thenRest().parse(args);
    if (!top.ok()) return c.usage(top.error());
    if (args[0] == "read") {  // the word checked above
        const Arguments a = readArguments("header read", top.rest());
        if (!a.ok()) return c.usage(a.error());
        if (const int s = c.connect(); s != Ok) return s;
        HeaderLinesSet lines{};
        if (const int s = c.report(readHeaderLines(c.session(), c.password(), 0, kHeaderLines - 1, lines),
                                   tx("чтение заголовка"));
            s != Ok)
            return s;
        const std::string text = formatHeaderFile(lines);
        return printOrSave(c, text, a.value("--out"));
    }
    // The write path takes the file and two flags; the file is read, parsed and checked line by
    // line before connect.
    const Arguments a =
        Syntax("header write").argument("FILE").flag("--centre").flag("--skip-empty").parse(top.rest());
    if (!a.ok()) return c.usage(a.error());
    const std::string& file = a.value("FILE");
    const bool centre = a.has("--centre");
    const bool skipEmpty = a.has("--skip-empty");
    int status = FileError;
    const auto content = c.readInput(file, kHeaderFileLimit, tx("файл заголовка из 14 строк"), status);
    if (!content) return status;
    std::string error;
    // A file that does not parse into the header lines is bad input; error says why, and it is
    // prefixed with the file name.
    const auto lines = parseHeaderFile(*content, error);
    if (!lines) return c.usage(file + ": " + error);
    // A value read back from the registrar may hold what cannot go out as one field.
    for (int n = 0; n < kHeaderLines; ++n)
        if (!fitsOneField((*lines)[static_cast<size_t>(n)].text))
            return c.usage(txf("%1: строка %2 содержит ';' или управляющий символ и не может быть передана", file, n));
    // The link opens only after every line has passed fitsOneField.
    if (const int s = c.connect(); s != Ok) return s;
    // The width stays 0 when the text is not centred. With --centre the registrar must be
    // identified first, because the tape width comes from its model name and its narrowTape
    // setting.
    int width = 0;
    if (centre) {
        // The tape width follows the model and the paper the registrar is set to.
        const IdentifyResult id = c.session().identify();
        // A failed identification is told through judge on its reply, with nothing written.
        if (!id.identified()) return c.judge(id.reply, tx("идентификация"));
        width = tapeWidth(c.session().identity().modelName, c.session().identity().narrowTape);
    }
    // All lines, from 0 to kHeaderLines - 1, are written in one operation; skipEmpty, centre and
    // width are passed through.
    const OperationOutcome o =
        writeHeaderLines(c.session(), c.password(), 0, kHeaderLines - 1, *lines, skipEmpty, centre, width);
    if (const int s = c.report(o, tx("программирование заголовка")); s != Ok) return s;
    // o.done is the number of lines the operation counted as written.
    c.out() << txf("Записано строк: %1", o.done) << "\n";
    return Ok;
}

// The serial number must be 7 to 11 characters long after conversion to one field: "1234567"
// passes and "123456" is refused. The message quotes the value as it was typed.
int setSerial(CliContext& c, const std::vector<std::string>& args) {
    const Arguments a = Syntax("set-serial").argument("SERIAL").parse(args);
    if (!a.ok()) return c.usage(a.error());
    int status = Ok;
    const auto serial = oneField(c, a.value("SERIAL"), tx("Заводской номер"), status);
    if (!serial) return status;
    if (serial->size() <= 6 || serial->size() > 11)
        return c.usage(txf("set-serial: SERIAL - от 7 до 11 символов, а не «%1»", a.value("SERIAL")));
    if (const int s = c.connect(); s != Ok) return s;
    const CommandReply* r = c.session().run([&](DeviceCommandSet& d) { return d.SetSerialNumber(c.password(), *serial); });
    // A reply that judge accepts is checked once more: any error code other than "0000" still
    // counts as a refusal (DeviceError, 1).
    if (const int s = c.judge(r, tx("заводской номер")); s != Ok) return s;
    if (r->errorCode != "0000") {
        c.err() << "kasmon-cli: " << tx("Заводской номер не установлен! Код ошибки ") << printable(r->errorCode) << "\n";
        return DeviceError;
    }
    c.out() << tx("Успешно. Заводской номер установлен!") << "\n";
    return Ok;
}

// There are four positional arguments: the current administrator password, then the new
// programming, reports and administrator passwords. Each is converted as one field and must be 1
// to 6 characters long before anything is sent.
int modePasswords(CliContext& c, const std::vector<std::string>& args) {
    const Arguments a = Syntax("mode-passwords")
                            .argument("ADMIN")
                            .argument("NEWPROG")
                            .argument("NEWREP")
                            .argument("NEWADMIN")
                            .parse(args);
    if (!a.ok()) return c.usage(a.error());
    // The names are marked with txMark for the catalogue and translated with tx only when they are
    // used in a message.
    static const char* kNames[] = {txMark("Пароль администратора"), txMark("Новый пароль программирования"),
                                   txMark("Новый пароль отчетов"), txMark("Новый пароль администратора")};
    std::string p[4];
    for (int i = 0; i < 4; ++i) {
        int status = Ok;
        // args[i] is used as the i-th argument in the order declared above.
        const auto v = oneField(c, args[i], tx(kNames[i]), status);
        if (!v) return status;
        if (v->empty() || v->size() > 6)
            return c.usage(txf("mode-passwords: %1 - от 1 до 6 символов", tx(kNames[i])));
        p[i] = *v;
    }
    if (const int s = c.connect(); s != Ok) return s;
    // p[0] is the current administrator password and p[1] to p[3] are the new ones, in
    // SetModePsw's order.
    const CommandReply* r = c.session().run([&](DeviceCommandSet& d) { return d.SetModePsw(p[0], p[1], p[2], p[3]); });
    if (const int s = c.judge(r, tx("Ошибка установки паролей")); s != Ok) return s;
    if (r->errorCode != "0000") {
        c.err() << "kasmon-cli: " << tx("Ошибка установки паролей: код ошибки ") << printable(r->errorCode) << "\n";
        return DeviceError;
    }
    c.out() << tx("Успешно!") << "\n";
    return Ok;
}

// Fiscalisation cannot be undone, so every check comes before connect: the serial number is 1 to
// 11 characters after conversion, the inspector password is exactly six decimal digits, and --yes
// must be given.
int fiscaliseCommand(CliContext& c, const std::vector<std::string>& args) {
    const Arguments a = Syntax("fiscalise")
                            .option("--serial", "S").required()
                            .option("--inspector-password", "N").required()
                            .flag("--yes")
                            .parse(args);
    if (!a.ok()) return c.usage(a.error());
    const std::string& serial = a.value("--serial");
    const std::string& inspector = a.value("--inspector-password");
    int status = Ok;
    const auto s = oneField(c, serial, tx("Заводской номер ККМ"), status);
    if (!s) return status;
    if (s->empty() || s->size() > 11)
        return c.usage(txf("fiscalise: --serial - от 1 до 11 символов, а не «%1»", serial));
    // The password is not repeated back on the terminal.
    if (inspector.size() != 6 || inspector.find_first_not_of("0123456789") != std::string::npos)
        return c.usage(tx("fiscalise: --inspector-password - 6 цифр"));
    // --yes counts if it was given to the subcommand; otherwise confirmed looks at the options'
    // yes, and without it tells the usage error, and the status is Usage.
    if (!a.has("--yes") && !c.confirmed(txf("фискализация регистратора %1", serial))) return Usage;
    if (const int st = c.connect(); st != Ok) return st;
    // The operation gets the clock for its waits and c as the Progress for Ctrl-C.
    const FiscalisationResult r = fiscalise(c.session(), c.clock(), c.password(), *s, inspector, &c);
    // A failed information printout is told, but its status is dropped; only r.outcome decides the
    // exit status.
    if (r.printoutFailure) c.report(*r.printoutFailure, tx("информационная распечатка"));
    if (!r.outcome.ok()) {
        // The stage at which fiscalisation stopped names the failure: the fiscalisation itself,
        // the wait for the registrar, or the confirmation.
        const char* what = r.stage == FiscalisationResult::Stage::Fiscalise ? tx("фискализация")
                           : r.stage == FiscalisationResult::Stage::Wait  ? tx("ожидание регистратора")
                                                                          : tx("подтверждение фискализации");
        const int st = c.report(r.outcome, what);
        // A failure after the registrar was already fiscalised also says that the registrar is
        // fiscalised, so the next run does not start from the wrong state.
        if (r.fiscalised()) c.err() << "kasmon-cli: " << tx("регистратор фискализирован; подтверждение не напечатано") << "\n";
        return st;
    }
    c.out() << tx("Фіскаліз. реєстратора - Успішно!") << "\n";
    return Ok;
}

// "read" identifies the registrar first, because the model's tax group count and its tax type
// count shape how the table is read.
int fiscalParams(CliContext& c, const std::vector<std::string>& args) {
    const Arguments top = Syntax("fiscal-params").word({"read", "write"}).thenRest().parse(args);
    if (!top.ok()) return c.usage(top.error());
    if (args[0] == "read") {  // the word checked above
        const Arguments a = readArguments("fiscal-params read", top.rest());
        if (!a.ok()) return c.usage(a.error());
        if (const int s = c.connect(); s != Ok) return s;
        const IdentifyResult id = c.session().identify();
        if (!id.identified()) return c.judge(id.reply, tx("идентификация"));
        FiscalNumbers numbers;
        if (const int s = c.report(readFiscalNumbers(c.session(), c.password(), numbers), tx("номера")); s != Ok) return s;
        std::vector<TaxRow> rows;
        const Identity& who = c.session().identity();
        if (const int s = c.report(readTaxTable(c.session(), c.password(), who.taxGroupCount,
                                                taxTypeCount(who.modelName), rows),
                                   tx("налоговые группы"));
            s != Ok)
            return s;
        // The numbers and the rows are formatted as one text, which printOrSave either prints or
        // writes whole.
        const std::string text = formatFiscalParams(numbers, rows);
        return printOrSave(c, text, a.value("--out"));
    }
    const Arguments a = Syntax("fiscal-params write").argument("FILE").parse(top.rest());
    if (!a.ok()) return c.usage(a.error());
    const std::string& path = a.value("FILE");
    int status = FileError;
    const auto content = c.readInput(path, kFiscalParamsFileLimit, tx("файл фискальных параметров"), status);
    if (!content) return status;
    std::string error;
    const auto file = parseFiscalParams(*content, error);
    if (!file) return c.usage(path + ": " + error);
    // Each of the three numbers is checked only when the file holds it; a missing number is
    // skipped.
    for (const std::optional<std::string>* number : {&file->fiscal, &file->id, &file->tax})
        if (*number && !fitsOneField(**number))
            return c.usage(txf("%1: номер содержит ';' или управляющий символ", path));
    // The group number in the message counts from 0, just as g does.
    for (size_t g = 0; g < file->rows.size(); ++g)
        if (!fitsOneField(file->rows[g].name) || !fitsOneField(file->rows[g].rate))
            return c.usage(txf("%1: группа %2 содержит ';' или управляющий символ", path, g));
    // A number that is present but empty passes; otherwise the fiscal number must be 10
    // characters, the identification number 12, and the tax number 12 or 13.
    if (file->fiscal && !file->fiscal->empty() && file->fiscal->size() != 10)
        return c.usage(txf("%1: фискальный номер - 10 символов", path));
    if (file->id && !file->id->empty() && file->id->size() != 12)
        return c.usage(txf("%1: идентификационный номер - 12 символов", path));
    if (file->tax && !file->tax->empty() && file->tax->size() != 12 && file->tax->size() != 13)
        return c.usage(txf("%1: налоговый номер - 12 или 13 символов", path));
    // The file is checked in full before connect. The checks that need the model (the group count
    // and the tax types) follow the identification and still come before the first write.
    if (const int s = c.connect(); s != Ok) return s;
    const IdentifyResult id = c.session().identify();
    if (!id.identified()) return c.judge(id.reply, tx("идентификация"));
    const Identity& who = c.session().identity();
    // The whole table is checked against the model before the first group is written.
    if (!file->rows.empty()) {
        // The file must hold exactly as many groups as taxGroupCount gives for this registrar; a
        // table of any other size is refused whole.
        if (static_cast<int>(file->rows.size()) != taxGroupCount(who.taxGroupCount))
            return c.usage(txf("%1: налоговых групп в файле %2, у регистратора %3", path, file->rows.size(),
                               taxGroupCount(who.taxGroupCount)));
        if (const auto fault = checkTaxTable(file->rows, taxTypeCount(who.modelName))) return c.usage(*fault);
        // The writes go in order: tax table, fiscal number, then the identification and tax
        // numbers. The first failure ends the run, and whatever was written before it stays
        // written.
        if (const int s = c.report(programTaxTable(c.session(), c.password(), file->rows), tx("налоговые группы")); s != Ok)
            return s;
    }
    if (file->fiscal) {
        if (const int s = c.report(writeFiscalNumber(c.session(), c.password(), *file->fiscal), tx("фискальный номер")); s != Ok)
            return s;
    }
    if (file->id || file->tax) {
        // When only one of the two numbers is in the file, the other is sent as an empty string.
        const OperationOutcome o =
            writeTaxIdNumbers(c.session(), c.password(), file->id.value_or(""), file->tax.value_or(""));
        if (const int s = c.report(o, tx("идентификационный и налоговый номера")); s != Ok) return s;
    }
    c.out() << tx("Фискальные параметры записаны") << "\n";
    return Ok;
}

}  // namespace

// Each entry holds the subcommand's word, its help text (translated with tx) and its handler; this
// function only appends entries to the table.
void addConfigCommands(std::vector<Subcommand>& table) {
    table.push_back({"logo",
                     tx("logo FILE.bmp [--size XxY] [--print-lines]\n"
                     "                    загружает логотип (с --print-lines печатает его строки, порт не нужен);\n"
                     "                    с --fast - на скорости 115200 (см. readout)"),
                     logo});
    table.push_back({"header",
                     tx("header read [--out FILE]          читает заголовок чека\n"
                     "header write FILE [--centre] [--skip-empty]\n"
                     "                    программирует заголовок чека из файла 14 строк"),
                     header});
    table.push_back({"fiscal-params",
                     tx("fiscal-params read [--out FILE]   читает номера и налоговые группы\n"
                     "fiscal-params write FILE          записывает номера и налоговые группы из файла"),
                     fiscalParams});
    table.push_back({"set-serial", tx("set-serial SERIAL   устанавливает заводской номер нового регистратора"), setSerial});
    table.push_back({"mode-passwords", tx("mode-passwords ADMIN NEWPROG NEWREP NEWADMIN\n"
                     "                    устанавливает пароли режимов"), modePasswords});
    table.push_back({"fiscalise", tx("fiscalise --serial S --inspector-password N --yes\n"
                     "                    фискализирует регистратор (этого не отменить)"), fiscaliseCommand});
}

}  // namespace kasmon::cli
