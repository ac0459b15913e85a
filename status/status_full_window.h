// The full status window: the six status bytes side by side.
#pragma once

#include "status/status_bytes_window.h"

class TForm5 : public StatusBytesWindow {
    Q_OBJECT
public:
    explicit TForm5(AppContext& context);
};
