#pragma once

#include <QCoreApplication>

// The translation context of every text norda-cli shows: Cli::tr("...") is
// English in the source and Japanese from translations/norda-cli_ja.ts.
class Cli {
    Q_DECLARE_TR_FUNCTIONS(Cli)
};
