/*
 * Keeps the installed translators in groups, so that one group can be replaced or removed without
 * touching the others. The public start-up calls differ only in group name and file sources;
 * installGroup does the work, and the static table it shares with removeGroup owns the
 * translators.
 */
#include "localization.h"

#include "toolkit/zyvhome.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QLibraryInfo>
#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QTranslator>
#include <QtWidgets/QApplication>

namespace {

struct Source
{
    QString folder;
    QString base;
};

// The translators installed per group, in installation order.
QHash<QString, QList<QTranslator*>>& installed()
{
    static QHash<QString, QList<QTranslator*>> groups;
    return groups;
}

void removeGroup(const QString& group)
{
    // take empties the table entry before the deletes, so no dangling pointers stay behind; an
    // unknown group yields an empty list.
    const QList<QTranslator*> translators = installed().take(group);
    for (QTranslator* translator : translators) {
        if (QCoreApplication::instance())
            QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

bool installGroup(const QString& group, const QList<Source>& sources)
{
    // The old group goes first, so a call that finds no files leaves the group empty rather than
    // in its former language.
    removeGroup(group);
    if (!QCoreApplication::instance())
        return false;
    const QLocale locale;
    QList<QTranslator*> translators;
    for (const Source& source : sources) {
        auto* translator = new QTranslator;
        // For a de_DE locale and base "zyv", the search can fall back to zyv_de.qm. A source that
        // fails is skipped and the others still count.
        if (translator->load(locale, source.base, QStringLiteral("_"), source.folder, QStringLiteral(".qm"))
            && QCoreApplication::installTranslator(translator)) {
            translators.append(translator);
        } else {
            delete translator;
        }
    }
    if (translators.isEmpty())
        return false;
    installed().insert(group, translators);
    return true;
}

} // namespace

bool initializeQApplication()
{
    return installGroup(QStringLiteral("application"),
                        {{QLibraryInfo::path(QLibraryInfo::TranslationsPath), QStringLiteral("qtbase")},
                         {ui::prompter::translationsFolder(), QStringLiteral("zyv")}});
}

bool initializeTransformersLocalization()
{
    return installGroup(QStringLiteral("transformers"),
                        {{ui::prompter::translationsFolder(), QStringLiteral("transformers")}});
}

bool initializeZyvFilesLocalization()
{
    return installGroup(QStringLiteral("files"), {{ui::prompter::translationsFolder(), QStringLiteral("zyvfiles")}});
}

bool initializeAppSpecificLocalization(const QString& program)
{
    return installGroup(QStringLiteral("program"), {{ui::prompter::translationsFolder(), program}});
}

QCoreApplication* createQApplication(int* argc, char** argv, bool gui)
{
    // Qt keeps a reference to argc, so the caller's argc and argv must outlive the application.
    // The object must also exist before translations are installed, since installGroup refuses
    // without it.
    QCoreApplication* application = gui ? new QApplication(*argc, argv) : new QCoreApplication(*argc, argv);
    initializeQApplication();
    return application;
}

void destroyQApplication()
{
    // The keys are copied because removeGroup changes the table during the loop.
    const QStringList groups = installed().keys();
    for (const QString& group : groups)
        removeGroup(group);
}

namespace ui::prompter {

QString translationsFolder()
{
    return vxk::zyvHome() + QStringLiteral("translations");
}

} // namespace ui::prompter
