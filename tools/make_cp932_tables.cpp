// Writes the code page 932 tables (src/project/cp932_tables.inc) from the
// system's converter, so that no run of the program has to ask it:
//   build/tools/norda_make_cp932_tables > src/project/cp932_tables.inc
#include "project/cp932.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QByteArray source = cp932::generatedTablesSource().toUtf8();
    std::fwrite(source.constData(), 1, std::size_t(source.size()), stdout);
    return 0;
}
