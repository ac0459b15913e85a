// The tabbed status window for small screens: one tab per status byte.
#pragma once

#include <QTabWidget>

#include "status/status_bytes_window.h"

class TForm60 : public StatusBytesWindow {
    Q_OBJECT
public:
    explicit TForm60(AppContext& context);
    QTabWidget* PageControl1;

public slots:
    void mActivate() { FormActivate(); }
};
