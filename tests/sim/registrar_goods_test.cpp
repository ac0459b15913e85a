// The simulated registrar's goods base: command 36 stores or confirms an article, a sale needs a
// programmed article, 59 empties the base, and the sold quantities are kept per code.
#include <gtest/gtest.h>

#include "link/command_codes.h"
#include "sim/registrar.h"
#include "tests/support/sim_fixture.h"

namespace kasmon::test {
namespace {

struct Goods : SimTest {
    std::string ask(uint8_t code, std::string_view params) {
        return std::string(parseReply(request(code, params)).errorText());
    }
};

TEST_F(Goods, SalesNeedAProgrammedArticleAndAreCountedPerCode) {
    ASSERT_EQ(ask(cmd::OpenFiscalReceipt, "418263;1;1;0;"), "0000");
    EXPECT_EQ(ask(cmd::SellItem, "418263;101;1.000;1.00;"), "020A");  // unknown article
    ASSERT_EQ(ask(cmd::AddArticle, "418263;101;Tea;12.50;1;1;"), "0000");
    EXPECT_EQ(ask(cmd::AddArticle, "418263;101;Tea;12.50;1;1;"), "0000");  // the same again is confirmed
    EXPECT_EQ(ask(cmd::SellItem, "418263;101;2.000;12.50;"), "0000");
    EXPECT_EQ(ask(cmd::SellItem, "418263;101;0.500;12.50;"), "0000");
    const sim::Article& a = registrar.state().goods.at(101);
    EXPECT_EQ(a.name, "Tea");
    EXPECT_EQ(a.priceCents, 1250);
    EXPECT_EQ(a.soldThousandths, 2500);
    EXPECT_EQ(a.soldCents, 3125);
    // Renaming an article that was sold in the shift is refused.
    EXPECT_EQ(ask(cmd::AddArticle, "418263;101;Coffee;12.50;1;1;"), "040A");
}

TEST_F(Goods, ZeroingEmptiesTheBaseOutsideAReceipt) {
    ASSERT_EQ(ask(cmd::AddArticle, "418263;7;A;1.00;1;1;"), "0000");
    ASSERT_EQ(ask(cmd::OpenFiscalReceipt, "418263;1;1;0;"), "0000");
    EXPECT_EQ(ask(cmd::ZeroGoodsDatabase, "418263;"), "000B");
    EXPECT_EQ(registrar.state().goods.size(), 1u);
    ASSERT_EQ(ask(cmd::Annulment, "418263;0;"), "0000");
    EXPECT_EQ(ask(cmd::ZeroGoodsDatabase, "418263;"), "0000");
    EXPECT_TRUE(registrar.state().goods.empty());
}

TEST_F(Goods, BarAndQrCodesAreJournalled) {
    ASSERT_EQ(ask(cmd::PrintBarcode, "418263;1;2;50;1;012345678901;"), "0000");
    ASSERT_EQ(ask(cmd::PrintQrCode, "418263;https://x.ua;;"), "0000");
    ASSERT_EQ(registrar.state().printedCodes.size(), 2u);
    EXPECT_EQ(registrar.state().printedCodes[0].type, 1);
    EXPECT_EQ(registrar.state().printedCodes[0].data, "012345678901");
    EXPECT_EQ(registrar.state().printedCodes[1].type, 6);
    EXPECT_EQ(registrar.state().printedCodes[1].data, "https://x.ua");
}

}  // namespace
}  // namespace kasmon::test
