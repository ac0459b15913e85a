// "Галс": the registrar's scheduled events (read, add, delete), the event server link (the
// registrar's own network settings, the server's address, port and DNS name) and the reading of its
// internal log queue into a text that can be saved.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "service/transfer_window.h"

namespace kasmon {
struct OperationOutcome;
}

class TForm57 : public TransferWindow {
    Q_OBJECT
public:
    explicit TForm57(AppContext& context);

    QTabWidget* PageControl1;
    QWidget* TabSheet1;          // "Управление событиями"
    QTableWidget* StringGrid1;   // one row per event read, titled "#", "Дата начала", ...
    QLineEdit* Edit1;            // events programmed (read-only)
    QLineEdit* Edit2;            // error code
    QLineEdit* Edit3;            // index of the event to delete (from 0)
    QPushButton* Button2;        // read events
    QPushButton* Button3;        // delete event
    QGroupBox* GroupBox1;        // add an event
    QDateEdit* DateTimePicker1;  // start date
    QLineEdit* MaskEdit1;        // start time HH:MM
    QLineEdit* MaskEdit2;        // repetition period HH:MM
    QComboBox* ComboBox1;        // event type
    QPushButton* Button4;        // add event
    QWidget* TabSheet2;          // "Прараметры сервера GPRS"
    QCheckBox* CheckBox1;        // DHCP (display only)
    QLineEdit* Edit4;            // own address
    QLineEdit* Edit5;            // subnet mask
    QLineEdit* Edit6;            // gateway
    QLineEdit* Edit10;           // communication period, minutes
    QLineEdit* Edit11;           // retry period, seconds
    QLineEdit* Edit7;            // server address
    QLineEdit* Edit8;            // server port
    QLineEdit* Edit18;           // server DNS name
    QLabel* LabelDnsLimit;       // says the name's limit when the user types past it
    QCheckBox* CheckBox3;        // use the DNS name
    QLineEdit* Edit12;           // error code
    QPushButton* Button5;        // read the server settings
    QPushButton* Button6;        // write the server settings
    QWidget* TabSheet3;          // "Чтение внутреннего лога"
    QPlainTextEdit* Memo1;       // the records read, one a line; kept for the whole run
    QCheckBox* CheckBox2;        // read the whole log
    QLineEdit* Edit13;           // first record
    QLineEdit* Edit14;           // last record
    QLineEdit* Edit15;           // records in the queue (display only)
    QLineEdit* Edit16;           // records that failed (display only)
    QLineEdit* Edit17;           // records read correctly (display only)
    QPushButton* Button7;        // read the log
    QPushButton* Button8;        // save the records as a text file
    QProgressBar* ProgressBar1;  // records done of the range while the log is read
    QPushButton* StopButton;     // ends the log read after the record in progress
    QLineEdit* Edit9;            // password
    QPushButton* Button1;        // close

    // The number of events the last read found; -1 after every opening until the list is read.
    long eventCount() const { return eventCount_; }

public slots:
    void FormActivate() override;
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void CheckBox2Click();
    // row counts the title row as 0, as the grid shows it.
    void StringGrid1SelectCell(int row);

private:
    class LogObserver;
    // Says the DNS name's limit when the user types or pastes past it (see the source).
    void guardDnsLength();
    QString dnsText_;  // the DNS name box's last text within the limit
    // Reads the list into a grid cleared and sized to the count; false after a failure message.
    bool ReRead();
    // Tells an outcome with the code box of its tab (the events' Edit2 or the server's Edit12)
    // following the reply; the other outcomes of the window fill no box.
    bool tellIn(QLineEdit* codeBox, const kasmon::OperationOutcome& outcome, const QString& title,
                const QString& timeoutText);
    std::optional<std::string> password();

    // Reads the server's address and port into Edit7 and Edit8; false after a failure message.
    bool RepNoSuc(const std::string& password);
    // The network settings are read once per registrar: the mark holds the identification they
    // were read under, and a newly identified registrar is read again.
    bool networkRead() const;

    long eventCount_ = -1;
    bool networkRead_ = false;
    uint64_t networkReadUnder_ = 0;
};
