// The translations of the suite's programs. Each start-up call installs, on the Qt application object,
// the translation files of its group for the user-interface language (the default locale, QLocale()),
// when such files exist; a later call of the same group replaces what it installed before.
// Translation files are Qt .qm files named <base>_<language>.qm ("zyv_de.qm", "zyv_pt_BR.qm") in the
// suite's translations folder, zyvHome()/translations.
//
// Every call answers whether it installed at least one translation. All of them need the Qt application
// object and run on its thread.
#pragma once

#include <QtCore/QString>

// Qt's own texts (qtbase_<language>.qm from Qt's translations folder) and the suite's common texts
// (zyv_<language>.qm).
bool initializeQApplication();
// The texts of the transformer catalogue (transformers_<language>.qm).
bool initializeTransformersLocalization();
// The texts of the suite's files and formats (zyvfiles_<language>.qm).
bool initializeZyvFilesLocalization();
// The texts of one program (<program>_<language>.qm, e.g. "zyvhastrel_de.qm").
bool initializeAppSpecificLocalization(const QString& program);
// Makes the Qt application object of a program (a widget application; `gui` false makes a core
// application for programs without windows) and installs Qt's and the suite's common texts
// (initializeQApplication). The caller deletes it after destroyQApplication().
class QCoreApplication;
QCoreApplication* createQApplication(int* argc, char** argv, bool gui);
// Removes and deletes every translation the calls above installed.
void destroyQApplication();

namespace ui::prompter {

// The suite's translations folder: zyvHome()/translations.
QString translationsFolder();

} // namespace ui::prompter
