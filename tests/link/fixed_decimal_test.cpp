// Amounts and quantities as exact decimals: the one reader of a typed decimal, the one writer of a
// parameter text's decimal, and the plain form of a JSON number.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "link/fixed_decimal.h"

using namespace kasmon;

namespace {

struct ParseCase {
    const char* text;
    std::optional<long long> cents;        // nothing: refused
    std::optional<long long> thousandths;  // nothing: refused
};

// A value is too large only when it is written as a decimal: a text that is no number at all, or
// has a decimal too many, is not "too large" whatever its size.
TEST(FixedDecimal, BeyondTheLimitIsToldFromNotANumber) {
    struct Case {
        const char* text;
        int decimals;
        bool beyond;
    };
    const Case cases[] = {
        {"99999.999", 3, false},       {"100000", 3, true},           {"99999.9991", 3, false},
        {"-100000.000", 3, true},      {" 000099999.999 ", 3, false}, {"99999999.99", 2, false},
        {"100000000", 2, true},        {"1234567890123", 2, true},    {"123456789012345678901234", 2, true},
        {"1e10", 2, false},            {"100000000,5", 2, false},     {"100000000.", 2, false},
        {"", 2, false},                {"abc", 2, false},             {"100000000.001", 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decimalBeyond(c.text, c.decimals, largestUnits(c.decimals)), c.beyond) << c.text;
}

TEST(FixedDecimal, TypedTextsReadExactlyOrAreRefused) {
    const std::vector<ParseCase> cases = {
        {"12.5", 1250, 12500},
        {"12.50", 1250, 12500},
        {" 12 ", 1200, 12000},
        {"+0.05", 5, 50},
        {"-1", -100, -1000},
        {"-25.50", -2550, -25500},
        {"0", 0, 0},
        {"-0", 0, 0},
        {"0.00", 0, 0},
        // Values a double cannot hold: read digit by digit, they stay what was typed.
        {"0.1", 10, 100},
        {"0.2", 20, 200},
        {"0.3", 30, 300},
        {"0.29", 29, 290},
        {"1.15", 115, 1150},
        {"2.675", std::nullopt, 2675},
        {"1.005", std::nullopt, 1005},
        {"0.001", std::nullopt, 1},
        // The widest whole part: twelve digits.
        {"999999999999.99", 99999999999999LL, 999999999999990LL},
        {"-999999999999.99", -99999999999999LL, -999999999999990LL},
        {"999999999999.999", std::nullopt, 999999999999999LL},
        {"1000000000000", std::nullopt, std::nullopt},
        // A decimal too many is refused, never rounded.
        {"12.345", std::nullopt, 12345},
        {"0.0001", std::nullopt, std::nullopt},
        {"1.0000", std::nullopt, std::nullopt},
        {"0.30000000000000004", std::nullopt, std::nullopt},
        // Not a decimal of this form at all.
        {"", std::nullopt, std::nullopt},
        {"   ", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"12,50", std::nullopt, std::nullopt},
        {"12.", std::nullopt, std::nullopt},
        {".5", std::nullopt, std::nullopt},
        {"1e3", std::nullopt, std::nullopt},
        {"--1", std::nullopt, std::nullopt},
        {"+-1", std::nullopt, std::nullopt},
        {"12.5x", std::nullopt, std::nullopt},
        {"1 2", std::nullopt, std::nullopt},
        {"1.2.3", std::nullopt, std::nullopt},
        {"\t12", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(parseCents(c.text), c.cents) << "«" << c.text << "» as cents";
        EXPECT_EQ(parseThousandths(c.text), c.thousandths) << "«" << c.text << "» as thousandths";
    }
}

TEST(FixedDecimal, WrittenWithAPointAndAllTheirDecimals) {
    struct Case {
        long long units;
        int decimals;
        const char* text;
    };
    const std::vector<Case> cases = {
        {1250, 2, "12.50"},
        {0, 2, "0.00"},
        {5, 2, "0.05"},
        {-5, 2, "-0.05"},
        {-100, 2, "-1.00"},
        {2000, 3, "2.000"},
        {1, 3, "0.001"},
        {-1, 3, "-0.001"},
        {99999999999999LL, 2, "999999999999.99"},
        {9007199254740993LL, 2, "90071992547409.93"},
        {9223372036854775807LL, 2, "92233720368547758.07"},
        {-9223372036854775807LL - 1, 2, "-92233720368547758.08"},
        {-9223372036854775807LL - 1, 3, "-9223372036854775.808"},
        {42, 0, "42"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatDecimalUnits(c.units, c.decimals), c.text) << c.units;
    EXPECT_EQ(formatCents(-2550), "-25.50");
    EXPECT_EQ(formatThousandths(12500), "12.500");
    // Every text written reads back as the same value.
    for (long long cents : {0LL, 1LL, -1LL, 10LL, 1234567LL, -99999999999999LL})
        EXPECT_EQ(parseCents(formatCents(cents)), cents);
}

// The parameter texts follow printf's "%-#.2f" and "%-#.3lf", so the exact writer must agree with
// printf wherever a double still holds the value exactly enough to round right.
TEST(FixedDecimal, AgreesWithPrintfInTheCLocale) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    char expected[64];
    for (long long units = -200000; units <= 200000; units += 7) {
        std::snprintf(expected, sizeof expected, "%-#.2f", static_cast<double>(units) / 100.0);
        ASSERT_EQ(formatCents(units), expected) << units;
        std::snprintf(expected, sizeof expected, "%-#.3f", static_cast<double>(units) / 1000.0);
        ASSERT_EQ(formatThousandths(units), expected) << units;
    }
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(FixedDecimal, AJsonNumberBecomesThePlainDecimalItWrites) {
    struct Case {
        const char* json;
        std::optional<std::string> plain;
    };
    const std::vector<Case> cases = {
        {"12.5", "12.5"},
        {"12.50", "12.5"},
        {"12.500", "12.5"},
        {"100", "100"},
        {"0", "0"},
        {"-0.0", "-0"},
        {"-25.5", "-25.5"},
        {"1E2", "100"},
        {"1.25e1", "12.5"},
        {"1.5e-1", "0.15"},
        {"5e-3", "0.005"},
        {"0.5e-1", "0.05"},
        {"0.000000000000001e15", "1"},
        {"1.10000000000000000001", "1.10000000000000000001"},
        {"0.30000000000000004", "0.30000000000000004"},
        {"0e-5", "0"},
        {"1e-400", std::nullopt},
        {"1e400", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1.", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"12,5", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(plainDecimalOfJsonNumber(c.json), c.plain) << c.json;
}

}  // namespace
