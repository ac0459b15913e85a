// The configuration profile window on the in-process simulated registrar: a profile read and saved,
// a file compared with the registrar, and only the ticked changes written.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "config/profile_window.h"
#include "link/command_codes.h"
#include "link/cp1251.h"
#include "tests/support/cli_runner.h"
#include "tests/support/window_test.h"

using namespace kasmon;

namespace {
using ProfileWindowTest = test::WindowTest<ProfileWindow>;
}

TEST_F(ProfileWindowTest, AProfileIsReadAndSavedAndAFileComparedAndOnlyTheTickedChangesWritten) {
    open();
    const QString file = QString::fromStdString((app().dir() / "shop.json").string());
    dialogs().fileNames.push_back(file);
    // This click comes before any read, so the save is refused with a message. The file name
    // pushed above may be left in the dialog queue.
    window().Button2Click();  // nothing read yet
    EXPECT_EQ(takeMessages(), QStringList{"Сначала прочитайте настройки из регистратора."});
    window().Button1Click();
    // Clearing the queue drops any name the refused save left unused, so the save after the read
    // gets exactly this one path.
    dialogs().fileNames.clear();
    dialogs().fileNames.push_back(file);
    window().Button2Click();
    EXPECT_TRUE(takeMessages().isEmpty());
    // The saved profile carries a "format" field of 1. The second test shows that a file with
    // format 2 is refused.
    ASSERT_NE(test::readFileBytes(app().dir() / "shop.json").find("\"format\": 1"), std::string::npos);

    // The registrar moves away from the file in two places.
    registrar().state().decimalPoint = 3;
    // The header line is stored as CP1251 bytes, so the Ukrainian text is converted before it goes
    // into the simulated state.
    registrar().state().headerLines[4] = {*utf8ToCp1251("Знижки"), 0};
    dialogs().fileNames.push_back(file);
    window().Button3Click();
    EXPECT_TRUE(takeMessages().isEmpty());
    ASSERT_EQ(window().StringGrid1->rowCount(), 2);
    EXPECT_EQ(window().StringGrid1->item(0, 0)->text(), "decimal-point");
    EXPECT_EQ(window().StringGrid1->item(1, 1)->text(), "строка 4");
    EXPECT_EQ(window().StringGrid1->item(1, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(window().Label1->text(), "Различий: 2.");

    // Unticking row 1 leaves only the decimal point to be written, so the header line must stay as
    // the registrar has it.
    window().StringGrid1->item(1, 0)->setCheckState(Qt::Unchecked);
    // The journal is emptied here so that the check below sees only the commands sent by the
    // write.
    registrar().clearJournal();
    window().Button4Click();
    EXPECT_TRUE(takeMessages().isEmpty());
    // The decimal point returns to 2, the value saved in the file before the registrar was changed
    // to 3.
    EXPECT_EQ(registrar().state().decimalPoint, 2);
    EXPECT_EQ(registrar().state().headerLines[4].text, *utf8ToCp1251("Знижки"));
    for (const auto& e : registrar().journal()) EXPECT_NE(e.command, cmd::SetHeaderFooter);
    // The grid is compared anew: the line left alone is the one difference left.
    ASSERT_EQ(window().StringGrid1->rowCount(), 1);
    EXPECT_EQ(window().StringGrid1->item(0, 1)->text(), "строка 4");
    // Only the start of the label is compared, so whatever text the window adds after the counts
    // does not matter.
    EXPECT_TRUE(window().Label1->text().startsWith("Записано: 1, пропущено: 0, с ошибкой: 0, не выполнено: 0."));
}

TEST_F(ProfileWindowTest, ABadFileIsRefusedWithItsReasonAndNothingIsSent) {
    open();
    // The file is well-formed JSON but names format 2. The reason shown must come from the format
    // check itself.
    test::writeFileBytes(app().dir() / "bad.json", "{\"format\": 2}");
    dialogs().fileNames.push_back(QString::fromStdString((app().dir() / "bad.json").string()));
    registrar().clearJournal();
    window().Button3Click();
    const QStringList shown = takeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("format: неизвестная версия формата профиля")) << shown[0].toStdString();
    EXPECT_TRUE(registrar().journal().empty());
    // After a refused file there is nothing to write, so the write button stays disabled.
    EXPECT_FALSE(window().Button4->isEnabled());
}
