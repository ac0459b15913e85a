// The configuration windows in the Ukrainian interface: their own captions and messages, the core's texts
// they show (tax types, flag captions) and, above all, the same frames to the registrar as in Russian:
// the words the windows compare with each other (tax types, "Отсутствует", the header's width modes) are
// translated on both sides, and the default tax names and header lines go out untranslated.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include "config/fiscal_params_window.h"
#include "config/header_window.h"
#include "config/registrar_parameters_window.h"
#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "link/cp1251.h"
#include "tests/support/ukrainian_interface.h"
#include "tests/support/window_test.h"
#include "ui/interface_language.h"

using namespace kasmon;

namespace {

using test::UkrainianInterface;

template <class W>
struct UkrainianWindow : test::WindowTest<W> {
    std::unique_ptr<UkrainianInterface> language;
    void SetUp() override {
        language = std::make_unique<UkrainianInterface>();
        test::WindowTest<W>::SetUp();
    }
    void TearDown() override {
        test::WindowTest<W>::TearDown();
        language.reset();
    }
    std::vector<std::string> sent(uint8_t code) {
        std::vector<std::string> out;
        for (const auto& e : this->registrar().journal())
            if (e.command == code) out.push_back(e.params);
        return out;
    }
    void forget() {
        this->registrar().clearJournal();
        this->takeMessages();
    }
};

}  // namespace

using UkrainianFiscalParams = UkrainianWindow<TForm37>;

TEST_F(UkrainianFiscalParams, SpeaksUkrainianAndSendsTheSameTaxTable) {
    ASSERT_TRUE(language->installed());
    open();
    EXPECT_EQ(window().windowTitle(), "Програмування фіскальних параметрів");
    EXPECT_EQ(window().StringGrid1->item(1, TForm37::Type)->text(), "Вкладений");
    EXPECT_EQ(window().StringGrid1->item(3, TForm37::Type)->text(), "Податок заборонено");
    EXPECT_EQ(window().StringGrid1->item(2, TForm37::Tax)->text(), "Податок Б");
    EXPECT_EQ(window().StringGrid1->item(1, TForm37::Linked)->text(), "Відсутня");
    // The default names are the registrar's own, in any language.
    EXPECT_EQ(window().StringGrid1->item(2, TForm37::Name)->text(), "ПДВ_Б");
    // A click moves the type on by one: the cell's Ukrainian word is recognised as type 1.
    window().cellClicked(1, TForm37::Type);
    EXPECT_EQ(window().StringGrid1->item(1, TForm37::Type)->text(), "Накладений");
    window().cellClicked(3, TForm37::Linked);
    EXPECT_EQ(window().StringGrid1->item(3, TForm37::Linked)->text(), "Г");

    auto& confirm = app().windows().get<TForm22>();
    confirm.CheckBox4->setChecked(true);
    confirm.CheckBox2->setChecked(true);
    window().Edit15->setText("123456789");  // nine characters
    forget();
    window().Button5Click();
    EXPECT_EQ(takeMessages(), QStringList{"Неправильна довжина фіскального номера, виправте!"});
    EXPECT_TRUE(registrar().journal().empty());
    window().Edit15->setText("1234567890");
    window().Button5Click();
    const auto taxes = sent(cmd::SetTaxes);
    ASSERT_EQ(taxes.size(), 5u);
    EXPECT_EQ(taxes[0], "418263;0;2;20.00;" + *utf8ToCp1251("ПДВ_А") + ";-1;");
    EXPECT_EQ(taxes[1], "418263;1;1;0.00;" + *utf8ToCp1251("ПДВ_Б") + ";-1;");
    EXPECT_EQ(taxes[2], "418263;2;0;0.00;" + *utf8ToCp1251("ПДВ_В") + ";3;");
    EXPECT_EQ(app().windows().get<TForm36>().Label3->text(), "Ставки податків - успішно.");
    EXPECT_EQ(sent(cmd::SetFiscalNumber), std::vector<std::string>{"418263;1234567890;"});
    EXPECT_EQ(app().windows().get<TForm36>().Label1->text(), "Фіскальний номер - успішно.");
    EXPECT_EQ(app().windows().get<TForm36>().Label2->text(), "Реєстраційний номер - не програмувався.");
    confirm.CheckBox4->setChecked(false);
    confirm.CheckBox2->setChecked(false);
}

struct UkrainianHeader : UkrainianWindow<TForm11> {
    sim::Registrar::Options registrarOptions() override {
        sim::Registrar::Options o;
        o.modelName = "Voltra eRG-3591";
        return o;
    }
};

TEST_F(UkrainianHeader, TheWidthModesAreUkrainianAndTheLinesGoOutAsInRussian) {
    open();
    EXPECT_EQ(window().windowTitle(), "Заголовок і рекламний текст");
    EXPECT_EQ(window().StringGrid1->item(1, 2)->text(), "не записувати");
    window().ComboBox1->setCurrentIndex(0);
    forget();
    window().Button2Click();
    EXPECT_EQ(takeMessages(), QStringList{"Нічого записувати: усі рядки позначено «не записувати»."});
    window().StringGrid1->item(1, 1)->setText("Магазин");
    window().StringGridSelectCell(window().StringGrid1, 1, 2);
    EXPECT_EQ(window().StringGrid1->item(1, 2)->text(), "одинарна ширина");
    window().StringGrid1->item(2, 1)->setText("0123456789");
    window().StringGridSelectCell(window().StringGrid1, 2, 2);
    window().StringGridSelectCell(window().StringGrid1, 2, 2);
    EXPECT_EQ(window().StringGrid1->item(2, 2)->text(), "подвійна ширина");
    forget();
    window().Button2Click();
    EXPECT_EQ(takeMessages(), QStringList{"Успішно!"});
    EXPECT_EQ(sent(cmd::SetHeaderFooter), (std::vector<std::string>{"418263;0;" + *utf8ToCp1251("Магазин") + ";0;",
                                                                    "418263;1;0123456789;1;"}));
}

using UkrainianRegistrarParameters = UkrainianWindow<TForm26>;

// The flag captions come from the core's table, translated where the window shows them.
TEST_F(UkrainianRegistrarParameters, TheFlagCaptionsAreUkrainian) {
    open();
    QStringList captions;
    for (const QCheckBox* c : window().findChildren<QCheckBox*>()) captions << c->text();
    EXPECT_TRUE(captions.contains("Друкувати логотип користувача")) << captions.join(" | ").toStdString();
    EXPECT_TRUE(captions.contains("Використовувати папір шириною 57 мм")) << captions.join(" | ").toStdString();
    EXPECT_FALSE(captions.contains("Печатать логотип пользователя"));
}
