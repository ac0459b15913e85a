// The subcommands of kasmon-cli: one table, filled by the subsystems. A subcommand checks its
// arguments first (CliContext::usage on bad input, nothing sent), then calls CliContext::connect,
// runs the same operation its window runs, and reports the outcome.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/cli_context.h"

namespace kasmon::cli {

struct Subcommand {
    std::string name;   // "identify", "report"
    std::string usage;  // the help lines: "report x|z    prints a daily report"
    std::function<int(CliContext& context, const std::vector<std::string>& args)> run;
};

// The device link and the console: identify, status, send, run.
void addLinkCommands(std::vector<Subcommand>& table);
// Sales documents: receipts, goods programming, card payment, cash in/out.
void addSalesCommands(std::vector<Subcommand>& table);
// Reports and copies.
void addReportCommands(std::vector<Subcommand>& table);
// Device configuration: header, logo, fiscal parameters and taxes, clock, serial, passwords,
// fiscalisation.
void addConfigCommands(std::vector<Subcommand>& table);
// Device configuration: registrar parameters, date and time, decimal point, operators, payment
// types, server parameters, WiFi and GSM.
void addConfigNetworkCommands(std::vector<Subcommand>& table);
// Service and diagnostics: the maintenance reminder and the service counters.
void addServiceCommands(std::vector<Subcommand>& table);
// Service and diagnostics: the fiscal memory (read, write, clear) and the bulk readout.
void addMemoryCommands(std::vector<Subcommand>& table);
// Service and diagnostics: free resources and status, the remote servers test, ID_DEV.
void addDiagnosticsCommands(std::vector<Subcommand>& table);
// Service and diagnostics: the modem state report and the wireless speed test.
void addModemCommands(std::vector<Subcommand>& table);
// Configuration profiles: save, compare and apply a registrar's settings.
void addProfileCommands(std::vector<Subcommand>& table);
// The HTTP/JSON service for point-of-sale programs.
void addServeCommands(std::vector<Subcommand>& table);

}  // namespace kasmon::cli
