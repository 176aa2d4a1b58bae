// Puts the password store with the initial password in place, as an installed copy has it.
// An existing store is left alone.

#include "app/PasswordStore.h"
#include "common/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvanta-mkstore <path of unins000.dll>\n");
        return 2;
    }
    const QFileInfo target(QString::fromLocal8Bit(argv[1]));
    if (target.exists())
        return 0;
    QDir().mkpath(target.absolutePath());
    DataFolder::setPath(target.absolutePath());
    if (!PasswordStore::write(QStringLiteral("quercialunarex").toUpper())) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
