// The two status windows show the same state for the same reply.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QToolButton>

#include "link/command_codes.h"
#include "status/status_full_window.h"
#include "status/status_tabbed_window.h"
#include "tests/support/app_fixture.h"
#include "tests/support/ukrainian_interface.h"

using namespace kasmon;
using kasmon::test::AppFixture;

namespace {

// The ticked boxes and the receipt state of a window, for comparing the two layouts.
std::vector<int> ticked(StatusBytesWindow& w) {
    // The 48 boxes, eight for each of the six status bytes, are listed ticked in ascending order,
    // so two windows compare with one equality.
    std::vector<int> v;
    for (int i = 1; i <= 48; ++i)
        if (w.CheckBox(i)->isChecked()) v.push_back(i);
    return v;
}

struct StatusWindows : ::testing::Test {
    AppFixture f;
    void show(const StatusBytes& bytes) { showIn(f, bytes); }
    // Static so a test can also fill the windows of a second fixture built with other registrar
    // options; both layouts always get the same bytes.
    static void showIn(AppFixture& a, const StatusBytes& bytes) {
        a.windows().get<TForm5>().showStatus(bytes);
        a.windows().get<TForm60>().showStatus(bytes);
    }
};

}  // namespace

TEST_F(StatusWindows, IdleRegistrarTicksOnlyTheConstantBits) {
    show({0, 0, 0, 0, 0, 0});
    // Each window is cast to the shared base so the braced list has one element type and the same
    // checks run on both layouts.
    for (StatusBytesWindow* w : {static_cast<StatusBytesWindow*>(&f.windows().get<TForm5>()),
                                 static_cast<StatusBytesWindow*>(&f.windows().get<TForm60>())}) {
        // With all six bytes zero, only the eighth box of each group stays ticked.
        EXPECT_EQ(ticked(*w), (std::vector<int>{8, 16, 24, 32, 40, 48}));
        EXPECT_EQ(w->ComboBox1->currentText(), "0. Документ закрыт");
        EXPECT_EQ(w->windowTitle(), "Байты состояния регистратора");
    }
}

TEST_F(StatusWindows, BothLayoutsShowTheSameBits) {
    // Two bits in bytes 0 and 2, then all seven low bits in every byte, then a different single
    // bit in each byte.
    const StatusBytes cases[] = {{0x09, 0, 0x09, 0, 0, 0}, {0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F}, {0x01, 0x02, 0x04, 0x08, 0x10, 0x20}};
    for (const auto& b : cases) {
        show(b);
        EXPECT_EQ(ticked(f.windows().get<TForm5>()), ticked(f.windows().get<TForm60>()));
        EXPECT_EQ(f.windows().get<TForm5>().ComboBox1->currentIndex(), f.windows().get<TForm60>().ComboBox1->currentIndex());
        // bitBox(n, k) must follow bit k of byte n for k 0 to 6, so 0x09 ticks k 0 and 3; the
        // streamed n and k name a failing box.
        for (int n = 0; n < 6; ++n)
            for (int k = 0; k < 7; ++k)
                EXPECT_EQ(f.windows().get<TForm5>().bitBox(n, k)->isChecked(), ((b[n] >> k) & 1) != 0) << n << k;
    }
}

TEST_F(StatusWindows, ReceiptStateAndItsBits) {
    show({0, 0, 0x09, 0, 0, 0});  // S2 0x89 as sent, bit 7 cleared
    auto& w = f.windows().get<TForm5>();
    // Byte 2 = 0x09 has bits 0 and 3 set, which tick boxes 33 and 36, captioned (1) and (8) after
    // their bit values.
    EXPECT_TRUE(w.CheckBox(33)->isChecked());
    EXPECT_EQ(w.CheckBox(33)->text(), "(1) Состояние чека");
    EXPECT_TRUE(w.CheckBox(36)->isChecked());
    EXPECT_EQ(w.CheckBox(36)->text(), "(8) Текущее состояние чека");
    // The receipt-state list picks the entry numbered with the byte's value, 9 here.
    EXPECT_EQ(w.ComboBox1->currentText(), "9. Режим АННУЛИРОВАНИЕ");
    EXPECT_EQ(w.GroupBox5->title(), "Статус регистратора - байт 2 (состояние чека)");
    EXPECT_EQ(f.windows().get<TForm60>().PageControl1->tabText(2), "Статус байт 2");
}

TEST_F(StatusWindows, WaterVendingReceiptCaptionFollowsTheBit) {
    sim::Registrar::Options o;
    o.modelName = "Voltra WTM-611+";
    AppFixture w(o);
    w.connectSerial();
    // 0x20 is bit 5 of byte 2, box 38, whose caption on this model changes with the bit between
    // open and closed.
    showIn(w, {0, 0, 0x20, 0, 0, 0});
    EXPECT_EQ(w.windows().get<TForm5>().CheckBox(38)->text(), "(20) Чек водомата открыт");
    EXPECT_TRUE(w.windows().get<TForm5>().CheckBox(38)->isChecked());
    showIn(w, {0, 0, 0x00, 0, 0, 0});
    EXPECT_EQ(w.windows().get<TForm60>().CheckBox(38)->text(), "(20) Чек водомата закрыт");
    EXPECT_FALSE(w.windows().get<TForm60>().CheckBox(38)->isChecked());
    // The default model in f gives the same bit a reserved caption.
    f.connectSerial();
    show({0, 0, 0x20, 0, 0, 0});
    EXPECT_EQ(f.windows().get<TForm5>().CheckBox(38)->text(), "(20) Резерв");
}

TEST_F(StatusWindows, RefreshReadsTheStatusAgain) {
    f.connectSerial();
    auto& w = f.windows().get<TForm5>();
    f.registrar.state().serviceMode = true;
    w.Button2Click();
    EXPECT_EQ(f.commandsReceived().back(), cmd::DiagnosticInfo);
    EXPECT_EQ(f.registrar.journal().back().params, "418263;");
    EXPECT_TRUE(w.CheckBox(1)->isChecked());
    EXPECT_EQ(f.main().statusText(), "   Модель:Voltra RG-T371,    Версия:3.01,     ЗН VT371000123.");

    // Without an answer the boxes keep their state and the user is told.
    f.registrar.state().serviceMode = false;
    // Every command now gets no reply, so the refresh times out; clearing the list first makes its
    // message the only entry.
    f.registrar.addFault(sim::kAnyCommand, {sim::FaultKind::Silent}, 0);
    f.dialogs.shown.clear();
    w.Button2Click();
    EXPECT_EQ(f.dialogs.shown, QStringList{"Проверка состояния регистратора:\n  Таймаут устройства! Ошибка!"});
    EXPECT_TRUE(w.CheckBox(1)->isChecked());
}

TEST_F(StatusWindows, TheTabbedWindowShowsEveryTabWithoutScrollArrows) {
    TForm60& w = f.windows().get<TForm60>();
    w.show();
    // Posted layout events are processed so the tab bar has its final size before tab rectangles
    // are measured.
    QApplication::sendPostedEvents();
    const QTabBar* bar = w.PageControl1->tabBar();
    ASSERT_EQ(bar->count(), 6);
    // Scroll arrows are the tab bar's QToolButton children; they must stay hidden when all six
    // tabs fit.
    for (const QToolButton* arrow : bar->findChildren<const QToolButton*>())
        EXPECT_FALSE(arrow->isVisible());
    for (int i = 0; i < bar->count(); ++i)
        EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << bar->tabText(i).toStdString();
    w.hide();
}

// In Ukrainian both windows name their groups, bits and receipt states in Ukrainian, identification's
// S5 caption comes from the core in Ukrainian too, and a failed refresh is said in Ukrainian.
TEST(StatusWindowsInUkrainian, CaptionsAndTheRefreshFailureAreUkrainian) {
    // Created before the fixture so the windows are built after the interface is set to Ukrainian.
    kasmon::test::UkrainianInterface ukrainian;
    AppFixture f;
    f.connectSerial();
    auto& tabbed = f.windows().get<TForm60>();
    for (StatusBytesWindow* w : {static_cast<StatusBytesWindow*>(&f.windows().get<TForm5>()),
                                 static_cast<StatusBytesWindow*>(&tabbed)}) {
        w->showStatus({0, 0, 0x09, 0, 0, 0});
        EXPECT_EQ(w->windowTitle(), "Байти стану реєстратора");
        EXPECT_EQ(w->GroupBox5->title(), "Статус реєстратора - байт 2 (стан чека)");
        EXPECT_EQ(w->CheckBox(36)->text(), "(8) Поточний стан чека");
        EXPECT_EQ(w->CheckBox(38)->text(), "(20) Резерв");
        EXPECT_EQ(w->ComboBox1->currentText(), "9. Режим АНУЛЮВАННЯ");
        EXPECT_EQ(w->bitBox(5, 0)->text(), "(1) Грошову скриньку закрито");
        EXPECT_EQ(w->Button2->text(), "Оновити");
    }
    EXPECT_EQ(tabbed.PageControl1->tabText(2), "Статус-байт 2");

    // With every command silent the refresh from the tabbed window fails, and its message is the
    // last dialog shown.
    f.registrar.addFault(sim::kAnyCommand, {sim::FaultKind::Silent}, 0);
    tabbed.Button2Click();
    ASSERT_FALSE(f.dialogs.shown.isEmpty());
    EXPECT_EQ(f.dialogs.shown.last(), "Перевірка стану реєстратора:\n  Тайм-аут пристрою! Помилка!");
}
