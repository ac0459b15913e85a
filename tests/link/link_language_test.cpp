// The device link's messages in the Ukrainian interface: the port's and the field guard's refusals are
// Ukrainian, and the Russian ones come back with the Russian interface.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "i18n/catalogue.h"
#include "link/cp1251.h"
#include "link/parameter_field.h"
#include "link/serial_transport.h"
#include "link/tcp_transport.h"

using namespace kasmon;

namespace {

// Parses a TCP port name that is expected to be refused. It returns the text parseTcpPortName
// wrote into why, and the failure output names the rejected input.
std::string tcpRefusal(const char* name) {
    std::string why;
    EXPECT_FALSE(parseTcpPortName(name, &why).has_value()) << name;
    return why;
}

// Opens a device path that does not exist and returns the transport's failureText. The message
// comes from the real system call, so only its fixed start can be compared.
std::string serialRefusal() {
    SerialTransport port;
    EXPECT_FALSE(port.open("/dev/no-such-kasmon-port", 9600));
    return port.failureText();
}

}  // namespace

// Each case builds its message twice, once under each interface language. The expected texts are
// then checked against those two results.
TEST(LinkUkrainian, MessagesFollowTheInterfaceLanguage) {
    struct Case {
        const char* name;
        std::function<std::string()> message;
        std::string russian;    // the whole message, or its start where the system's words follow
        std::string ukrainian;
    };
    const Case cases[] = {
        {"a network port without a number", [] { return tcpRefusal("tcp://127.0.0.1"); },
         "«tcp://127.0.0.1»: не указан номер TCP-порта (нужно tcp://АДРЕС:ПОРТ)",
         "«tcp://127.0.0.1»: не вказано номер TCP-порту (потрібно tcp://АДРЕСА:ПОРТ)"},
        {"a network port out of range", [] { return tcpRefusal("tcp://host:0"); },
         "«tcp://host:0»: неверный номер TCP-порта «0»: нужно число от 1 до 65535",
         "«tcp://host:0»: неправильний номер TCP-порту «0»: потрібно число від 1 до 65535"},
        {"a control character in a field", [] { return fieldMessage("Касир", checkField("41\n8263")); },
         "«Касир»: недопустимый управляющий символ с кодом 10. Команда не отправлена.",
         "«Касир»: неприпустимий керівний символ з кодом 10. Команду не надіслано."},
        {"a character outside code page 1251", [] { return userTextToCp1251("a\nb\xE2\x82\xBF").problem; },
         "строка 2, позиция 2: символ «\xE2\x82\xBF» не имеет представления в кодовой странице 1251",
         "рядок 2, позиція 2: символ «\xE2\x82\xBF» не має подання в кодовій сторінці 1251"},
        {"a serial port that is not there", serialRefusal, "не удалось открыть порт: ", "не вдалося відкрити порт: "},
    };
    // The language is process-wide state. Ukrainian is set first and Russian second, so each case
    // also shows that switching back brings the Russian text again. The loop leaves Russian set.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        i18n::setLanguage(i18n::Language::Ukrainian);
        const std::string ukrainian = c.message();
        i18n::setLanguage(i18n::Language::Russian);
        const std::string russian = c.message();
        // substr(0, n) with pos 0 never throws. A message shorter than the expected text yields
        // the whole message and fails the comparison. A full-length expectation checks the entire
        // message; the serial case's shorter one checks only the start, before the system's words.
        EXPECT_EQ(ukrainian.substr(0, c.ukrainian.size()), c.ukrainian);
        EXPECT_EQ(russian.substr(0, c.russian.size()), c.russian);
    }
}
