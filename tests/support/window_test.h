// The fixture of a window test: the whole application on an in-process simulated registrar
// (FakeClock, RecordingDialogs, a temporary working folder), connected over the simulated serial
// port, with the window under test re-activated after every message box, question, file dialog and
// window it shows, as a desktop with a window manager does.
//
//   using ConsoleTest = kasmon::test::WindowTest<TForm14>;
//   TEST_F(ConsoleTest, SendsARow) { open(); window().Edit6->setText("21"); window().Button1Click(); ... }
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/app_fixture.h"

namespace kasmon::test {

template <class W>
class WindowTest : public ::testing::Test {
protected:
    // The simulated registrar's options; a test class overrides it to start another model.
    virtual sim::Registrar::Options registrarOptions() { return {}; }
    // Whether the fixture connects before the test; a test of the unconnected window says no.
    virtual bool connectFirst() { return true; }

    void SetUp() override {
        app_ = std::make_unique<AppFixture>(registrarOptions());
        if (connectFirst()) app_->connectSerial();
        // What the connection showed (a new settings file) is not the window's.
        app_->dialogs.shown.clear();
        app_->dialogs.afterModal = [this] { window().activate(); };
    }
    void TearDown() override { app_.reset(); }

    AppFixture& app() { return *app_; }
    W& window() { return app_->windows().template get<W>(); }
    ui::RecordingDialogs& dialogs() { return app_->dialogs; }
    sim::Registrar& registrar() { return app_->registrar; }
    RegistrarSession& session() { return app_->ctx().session; }
    // Opens the window as its menu item does (its opening handler runs once).
    void open() { app_->windows().open(window()); }
    // The messages shown so far, and forgets them.
    QStringList takeMessages() {
        QStringList m = app_->dialogs.shown;
        app_->dialogs.shown.clear();
        return m;
    }

private:
    std::unique_ptr<AppFixture> app_;
};

}  // namespace kasmon::test
