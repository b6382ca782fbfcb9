#pragma once
// Where the benchmarks find the simulated phone: under CTest it is named in the environment;
// run by hand, it sits in the build tree beside the benchmark program.

#include <QCoreApplication>
#include <QDir>
#include <QFile>

inline void FindSimulator()
{
    if (qEnvironmentVariableIsEmpty("TELKAVO_PHONESIM"))
        qputenv("TELKAVO_PHONESIM",
                QFile::encodeName(QDir(QCoreApplication::applicationDirPath())
                                      .filePath(QStringLiteral("../tools/phonesim/telkavo-phonesim"))));
}
