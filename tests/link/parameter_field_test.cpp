// The field guard: a typed value becomes exactly one parameter field or is refused.
#include <gtest/gtest.h>

#include "link/parameter_field.h"

using namespace kasmon;

TEST(FieldGuard, RefusesWhatWouldAddOrBreakFields) {
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
        std::string bytes;  // code page 1251 when accepted
    };
    const Case cases[] = {
        {"clean digits", "418263", true, "418263"},
        {"empty", "", true, ""},
        {"Cyrillic", "Касир", true, "\xCA\xE0\xF1\xE8\xF0"},
        {"a field separator", "418263;0", false, ""},
        {"a lone separator", ";", false, ""},
        {"a line break", "41\n8263", false, ""},
        {"a tab", "41\t8263", false, ""},
        {"a NUL", std::string("41\0" "8263", 7), false, ""},
        {"DEL", "41\x7F", false, ""},
        {"outside code page 1251", "\xE2\x82\xBF", false, ""},  // the bitcoin sign
        {"Chinese", "\xE4\xB8\xAD", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FieldCheck r = checkField(c.text);
        EXPECT_EQ(r.value.has_value(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(*r.value, c.bytes);
        } else {
            EXPECT_FALSE(r.problem.empty());
        }
    }
    const FieldCheck bad = checkField("418263;0");
    EXPECT_EQ(fieldMessage("Пароль", bad),
              "«Пароль»: недопустимый символ ';' (он разделяет поля команды). Команда не отправлена.");
}

TEST(FieldGuard, NumbersAreReadWholeAndWithinTheirWidth) {
    struct Case {
        const char* text;
        long long min, max;
        std::optional<long long> value;
    };
    const Case cases[] = {
        {"12", 0, 255, 12},       {"-5", -10, 10, -5},     {"+7", 0, 10, 7},
        {"+-5", -10, 10, {}},     {"--5", -10, 10, {}},    {"", 0, 10, {}},
        {"-", -10, 10, {}},       {"12a", 0, 255, {}},     {"1 2", 0, 255, {}},
        {"256", 0, 255, {}},      {"-1", 0, 255, {}},      {"0x10", 0, 255, {}},
        {"99999999999999999999999", 0, 1000, {}},          {"65535", 0, 65535, 65535},
    };
    for (const Case& c : cases) EXPECT_EQ(parseInteger(c.text, c.min, c.max), c.value) << c.text;
}

TEST(FieldGuard, AFieldWrittenIntoAFileReadsBackByteForByte) {
    const struct {
        std::string bytes;  // code page 1251, as the registrar keeps it
        std::string file;   // UTF-8, as written into a line of a file
    } cases[] = {
        {"Чай", "Чай"},
        {std::string("\xD7\xE0\xE9"), "Чай"},
        {"a\tb\nc\rd", "a\\x09b\\x0Ac\\x0Dd"},
        {"back\\slash", "back\\\\slash"},
        {"semi;colon", "semi\\x3Bcolon"},
        {std::string("\x98\x7F\x01", 3), "\\x98\\x7F\\x01"},
        {std::string("\0", 1), "\\x00"},
        {"\\x41", "\\\\x41"},
    };
    for (const auto& c : cases) {
        const std::string bytes = c.bytes == "Чай" ? std::string("\xD7\xE0\xE9") : c.bytes;
        SCOPED_TRACE(c.file);
        EXPECT_EQ(fieldToFileText(bytes), c.file);
        const FieldCheck back = fieldFromFileText(c.file);
        ASSERT_TRUE(back.value) << back.problem;
        EXPECT_EQ(*back.value, bytes);
    }
    // Literal text is still one field: a bare ';' or control byte in the file is refused, and a
    // backslash that starts no escape stays a backslash.
    EXPECT_FALSE(fieldFromFileText("a;b").value);
    EXPECT_FALSE(fieldFromFileText("a\tb").value);
    EXPECT_EQ(fieldFromFileText("C:\\dir\\xZ\\").value, std::optional<std::string>("C:\\dir\\xZ\\"));
}
