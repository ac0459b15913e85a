// What the simulated registrar remembers between commands; its status bytes follow from it.
#pragma once

#include <string_view>

#include "link/protocol.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "link/clock.h"
#include "link/frame_codec.h"
#include "sim/network_state.h"
#include "sim/service_memory.h"

namespace sim {

// Status bits, by byte, as the registrar reports them (bit 7 of every byte is always set).
namespace status {
constexpr uint8_t AlwaysSet = 0x80;
// S0 general state
constexpr uint8_t ServiceMode = 0x01;
constexpr uint8_t ClockNotSet = 0x04;
// S4 fiscal memory
constexpr uint8_t SerialProgrammed = 0x01;
constexpr uint8_t Fiscalised = 0x02;
constexpr uint8_t IdDevSet = 0x10;
// S5 additional states
constexpr uint8_t DrawerClosed = 0x01;
constexpr uint8_t ShiftOpen = 0x10;
}  // namespace status

// S2: the open document. The low four bits give its state, bit 4 marks a return receipt.
namespace doc {
constexpr uint8_t Closed = 0;
constexpr uint8_t Opened = 1;          // header printed, nothing sold yet
constexpr uint8_t Sold = 2;            // the last operation was a sale
constexpr uint8_t Paying = 3;          // paid in part
constexpr uint8_t Paid = 4;            // paid in full: only closing (or voiding) is left
constexpr uint8_t NonFiscal = 5;       // free-text document
constexpr uint8_t Adjusted = 6;        // discount or markup on the subtotal
constexpr uint8_t CashInOut = 7;       // service cash in or out receipt
constexpr uint8_t Annulment = 9;       // sales void earlier sales until the annulment ends
constexpr uint8_t ReturnReceipt = 0x10;
}  // namespace doc

// Bit of the extended print parameters (command 40, field 3) that selects 57 mm paper.
constexpr uint8_t kNarrowPaperFlag = kasmon::protocol::kNarrowTapeFlag;

constexpr std::string_view kDefaultPassword = kasmon::protocol::kDefaultPassword;
// The service engineer's password, accepted by the service parameters besides the mode passwords.
constexpr const char* kServicePassword = "806979";

// Sizes of the registrar's tables.
constexpr int kHeaderLineCount = 21;  // 0-9 header, 10-13 advertising text, 14-20 kept as sent
constexpr int kOperatorCount = 16;    // operator numbers 0-15
constexpr int kMaxTaxGroups = 9;      // А Б В Г Д Є Ж И Ї
constexpr int kMaxPaymentTypes = 10;
// Largest receipt total and amount, in hundredths (99 999 999.99).
constexpr long long kMaxAmountCents = 9'999'999'999LL;

struct HeaderLine {
    std::string text;
    int doubleWidth = 0;  // 0 single-width, 1 double-width characters
};

struct TaxGroup {
    int type = 0;                 // 0 tax forbidden, 1 included, 2 added, ...
    long long rateHundredths = 0; // 20.00 % is 2000
    std::string name;
    int linkedGroup = -1;         // -1 none
};

struct OperatorEntry {
    std::string name;
    std::string password{kDefaultPassword};
    bool madeSales = false;  // in the current shift
};

struct PaymentTypeEntry {
    uint8_t permissions = 0;  // 0x01 sale, 0x02 return, 0x10 bank terminal, 0x80 change in cash
    std::string name;
};
namespace payment {
constexpr uint8_t Sale = 0x01;
constexpr uint8_t Return = 0x02;
constexpr uint8_t Terminal = 0x10;
constexpr uint8_t Change = 0x80;
}  // namespace payment

// The fiscal receipt being built (meaningful while receiptState is not Closed).
struct ReceiptInProgress {
    int operatorNumber = 0;
    bool isReturn = false;
    long long totalCents = 0;
    long long paidCents = 0;
    long long lastItemCents = 0;  // the last sale, as discounts on the item change it
    long long cashCents = 0;      // what this receipt moved in or out of the drawer so far
    // Saved when an annulment begins, restored when it is cancelled.
    uint8_t stateBeforeAnnulment = 0;
    long long totalBeforeAnnulment = 0;
};

// A document the registrar keeps in its journal: a closed fiscal receipt, a Z report or a service
// cash in/out, with its running document number and the number of its own kind.
namespace stored {
constexpr uint8_t Receipt = 0;
constexpr uint8_t ZReport = 1;
constexpr uint8_t CashInOut = 2;
}  // namespace stored
struct StoredDocument {
    int number = 0;      // running document number
    int kindNumber = 0;  // receipt number for a receipt, report number for a Z report
    kasmon::Clock::TimePoint time{};
    uint8_t kind = stored::Receipt;
};
// The journal keeps this many documents; older ones can no longer be copied.
constexpr size_t kStoredDocumentLimit = 10000;
// One article of the goods base (command 36) and what was sold of it.
struct Article {
    std::string name;
    long long priceCents = 0;
    int taxGroup = 0;
    int department = 0;
    long long soldThousandths = 0;  // quantity sold, for the goods report
    long long soldCents = 0;        // turnover
};

// A bar or QR code printed on a receipt (commands 113 and 228), as the registrar received it.
struct PrintedCode {
    int type = 0;  // 0-5 bar codes, 6 a QR code
    std::string data;
};

struct RegistrarState {
    // Identity.
    std::string modelName = "Voltra RG-T371";
    std::string firmwareVersion = "3.01";
    std::string serialNumber = "VT371000123";  // 11 characters; empty when not programmed
    std::string fiscalNumber;                  // 10 characters once fiscalised
    std::string idNumber;                      // identification number, 12 characters
    std::string taxNumber;                     // 12 characters
    std::string idDev;

    // Access passwords of the operating modes.
    std::string programmingPassword{kDefaultPassword};
    std::string reportsPassword{kDefaultPassword};
    std::string administratorPassword{kDefaultPassword};

    // The registrar's clock runs as the host clock plus this offset; setting the date and time
    // changes the offset.
    std::chrono::milliseconds clockOffset{0};
    bool clockNotSet = false;

    // Modes.
    bool serviceMode = false;
    bool fiscalised = false;
    bool shiftOpen = false;
    bool drawerClosed = false;
    uint8_t receiptState = 0;  // S2 low four bits: 0 document closed

    // Registrar parameters (commands 39 and 40).
    int lineSpeed = 115200;
    int printContrast = 0;
    uint16_t documentFlags = 0x0000;
    uint8_t extendedPrintFlags = 0x00;  // kNarrowPaperFlag set: 57 mm paper
    uint8_t drawerOpenImpulse = 0x32;
    uint8_t drawerCloseImpulse = 0x32;
    int goodsNameChars = 40;

    // Capacities reported by the diagnostic information (command 128).
    int logoCapacityBytes = 4800;  // largest logo height is capacity * 8 / width
    int logoMaxWidth = 384;
    int zReportCount = 0;
    int emergencyResets = 0;  // emergency zeroings of the RAM (command 160)
    int taxGroupCount = 5;
    int paymentTypeCount = 10;

    // Receipt header and advertising lines (commands 34 and 35).
    std::array<HeaderLine, kHeaderLineCount> headerLines{};

    // Tax groups, operators and payment types (commands 71/72, 47/48/44, 45/46).
    std::array<TaxGroup, kMaxTaxGroups> taxGroups = defaultTaxGroups();
    std::array<OperatorEntry, kOperatorCount> operators{};
    std::array<PaymentTypeEntry, kMaxPaymentTypes> paymentTypes = defaultPaymentTypes();

    // Position of the decimal point in money amounts (commands 73 and 74).
    int decimalPoint = 2;

    // Service parameters by number (commands 136 and 137).
    std::map<int, long long> serviceParams = defaultServiceParams();

    // The open document, the shift and the money in the drawer.
    ReceiptInProgress receipt{};
    kasmon::Clock::TimePoint shiftOpenedAt{};  // on the registrar's clock
    long long cashCents = 0;
    int receiptCount = 0;  // fiscal receipts closed since the registrar was made

    // The document journal (commands 165, 235, 238, 239 copy or find from it).
    std::vector<StoredDocument> documents;
    int documentCount = 0;  // documents made since the registrar was made
    void recordDocument(uint8_t kind, kasmon::Clock::TimePoint at) {
        const int kindNumber = kind == stored::Receipt ? receiptCount : kind == stored::ZReport ? zReportCount : 0;
        documents.push_back(StoredDocument{++documentCount, kindNumber, at, kind});
        if (documents.size() > kStoredDocumentLimit) documents.erase(documents.begin());
    }

    // The maintenance reminder (commands 52-54): the message lines collected in the temporary
    // buffer, the stored message, event date DDMMYY, days of warning, event mask and its password.
    std::vector<std::string> reminderBuffer;
    bool reminderBufferStarted = false;
    std::vector<std::string> reminderMessage;
    std::string reminderDate = "010100";
    int reminderDays = 0;
    uint8_t reminderMask = 0;
    std::string reminderPassword{kDefaultPassword};

    // The scheduled events (commands 138-141) in index order: start date DDMMYY, start time HHMM,
    // repetition period HHMM, type 1-6. Deleting one shifts the later ones down.
    struct ScheduledEvent {
        std::string date, start, period;
        int type = 1;
    };
    std::vector<ScheduledEvent> scheduledEvents;

    // Storage mode (service parameter 3): the registrar leaves the serial link and answers nothing.
    bool storageMode = false;
    // The goods base (commands 36 and 59) by code, and the codes printed on receipts.
    std::map<long long, Article> goods;
    std::vector<PrintedCode> printedCodes;
    // The logo (commands 41 and 49): its lines by number, and the size the last command 49 closed.
    std::map<int, std::string> logoLines;
    int logoWidth = 0;
    int logoHeight = 0;

    // A restart (command 243, or the one after fiscalisation) leaves the registrar silent until
    // restartingUntil on its own clock; restartSilence is how long that takes.
    std::chrono::milliseconds restartSilence{3000};
    kasmon::Clock::TimePoint restartingUntil{};
    int restarts = 0;
    // Network interface, servers and radio modules (commands 149-191, 208, 209, 250, 251).
    NetworkState network;
    // Payment recipients (command 90) by description code 1-9999: 0 a company, 1 a private person;
    // account or surname, bank or first name, bank code or patronymic, company code or tax number.
    struct PaymentRecipient {
        int type = 0;
        std::string account, bank, bankCode, companyCode;
    };
    std::map<int, PaymentRecipient> paymentRecipients;
    // The internal event log queue (command 223), oldest first: the eleven fields of each record as
    // the registrar answers them (field 3 of record 1 is replaced by the queue length).
    std::vector<std::array<std::string, 11>> internalLog = defaultInternalLog();

    // Bits that nothing models yet, ORed into the status bytes as they are.
    kasmon::StatusBytes extraStatus{};

    // Fiscal memory, firmware image and readout buffer (commands 231, 232, 240-242).
    ServiceMemory memory;

    static std::array<TaxGroup, kMaxTaxGroups> defaultTaxGroups() {
        // Group names "ПДВ_" and the letter, in code page 1251.
        static constexpr char kLetters[kMaxTaxGroups] = {'\xC0', '\xC1', '\xC2', '\xC3', '\xC4',
                                                         '\xAA', '\xC6', '\xC8', '\xAF'};
        std::array<TaxGroup, kMaxTaxGroups> groups{};
        for (int g = 0; g < kMaxTaxGroups; ++g) {
            groups[g].type = g < 2 ? 1 : 0;
            groups[g].rateHundredths = g == 0 ? 2000 : 0;
            groups[g].name = std::string("\xCF\xC4\xC2_") + kLetters[g];
        }
        return groups;
    }
    static std::array<PaymentTypeEntry, kMaxPaymentTypes> defaultPaymentTypes() {
        std::array<PaymentTypeEntry, kMaxPaymentTypes> types{};
        for (auto& t : types) t.permissions = payment::Sale | payment::Return;
        types[0] = {payment::Sale | payment::Return | payment::Change, "\xC3\xCE\xD2\xB2\xC2\xCA\xC0"};  // ГОТІВКА
        types[1].name = "\xCA\xC0\xD0\xD2\xCA\xC0";                                                   // КАРТКА
        return types;
    }
    static std::vector<std::array<std::string, 11>> defaultInternalLog() {
        // Number, date, time, (queue length), event, result, then texts padded with blanks as the
        // registrar pads them.
        return {
            {"1", "050321", "0930", "0", "01", "00", " Z-report ", "  sent", "", "0", " "},
            {"2", "050321", "1030", "0", "02", "00", "server  ", "connected", "  ok  ", "1", ""},
            {"3", "050321", "1130", "0", "03", "00", "beep", "", "", "", ""},
            {"4", "060321", "0005", "0", "05", "07", " modem ", "reinit ", "failed", "3", " retry "},
            {"5", "060321", "0100", "0", "06", "00", "restart", "", "", "", "done"},
        };
    }

    static std::map<int, long long> defaultServiceParams() {
        std::map<int, long long> p;
        for (int n = 0; n <= 32; ++n) p[n] = 0;
        p[71] = 0;
        p[0] = 100;     // battery charge, percent
        p[11] = 262144; // free memory, bytes
        p[16] = 1460;   // TCP fragment size
        return p;
    }

    // A restart: open documents are closed without being printed, and the registrar answers nothing
    // for restartSilence from now (its own clock).
    void restart(kasmon::Clock::TimePoint now) {
        receiptState = doc::Closed;
        receipt = ReceiptInProgress{};
        restartingUntil = now + restartSilence;
        ++restarts;
    }

    kasmon::StatusBytes statusBytes() const {
        kasmon::StatusBytes s = extraStatus;
        if (serviceMode) s[0] |= status::ServiceMode;
        if (clockNotSet) s[0] |= status::ClockNotSet;
        s[2] |= static_cast<uint8_t>(receiptState & 0x0F);
        if (receiptState != doc::Closed && receipt.isReturn) s[2] |= doc::ReturnReceipt;
        if (!serialNumber.empty()) s[4] |= status::SerialProgrammed;
        if (fiscalised) s[4] |= status::Fiscalised;
        if (!idDev.empty()) s[4] |= status::IdDevSet;
        if (drawerClosed) s[5] |= status::DrawerClosed;
        if (shiftOpen) s[5] |= status::ShiftOpen;
        for (uint8_t& b : s) b |= status::AlwaysSet;
        return s;
    }
};

// A registrar as it leaves the factory: no serial number, its clock not set, no fiscal,
// identification or tax number.
inline void makeBlank(RegistrarState& s) {
    s.serialNumber.clear();
    s.fiscalNumber.clear();
    s.idNumber.clear();
    s.taxNumber.clear();
    s.clockNotSet = true;
    s.fiscalised = false;
}

}  // namespace sim
