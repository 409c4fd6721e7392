// Build tool: zyvhelpbuild <catalogue folder> <help folder>. Writes the help pages made from the bundled
// catalogues (transformers, categories, formats) into the help folder, beside the
// hand-written pages; the user's own transformers and formats are left out.
#include "catalogue/formatutil.h"
#include "catalogue/transformermgr.h"
#include "gallery/installedhelppages.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: zyvhelpbuild <catalogue folder> <help folder>\n");
        return 2;
    }
    const QString catalogue = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    TransformerMgr& transformers = TransformerMgr::instance();
    transformers.setFolders(catalogue, QString());
    transformers.loadTransformers();
    for (const auto& error : transformers.transformerReadErrors())
        std::fprintf(stderr, "zyvhelpbuild: %s: %s\n", qPrintable(error.file), qPrintable(error.messages.join(QLatin1Char(' '))));
    ui::param::model::FormatUtil::instance().setFolders(catalogue, QString());
    ui::param::model::FormatUtil::instance().loadFormats();
    QString error;
    if (!InstalledHelpPages::write(QString::fromLocal8Bit(argv[2]), InstalledHelpPages::build(transformers), &error)) {
        std::fprintf(stderr, "zyvhelpbuild: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
