/*
 * Reads the feature types of a dataset through an engine command and hands them back as a list of
 * results. TLReadSchema builds the command from the format dialog or from its arguments,
 * dispatches it and waits while the user interface stays responsive. The results may then be
 * checked against the workspace's names encoding and have the geometry attribute's type put back.
 * Turning a result into a schema is a separate step that TLReadSchema does not call. Two scope
 * guards tie the log level and the dispatcher to the length of the read.
 */
#include "document/tlreadschema.h"

#include "app/tlapp.h"
#include "catalogue/attributetype.h"
#include "catalogue/zyvdatatypemgr.h"
#include "catalogue/zyvformat.h"
#include "engine/readallschema.h"
#include "engine/zyvobjectsdispatcher.h"
#include "log/qzyvlogmanager.h"
#include "prompter/qzyvformatdialog.h"
#include "uicore/parsabletext.h"
#include "uicore/textutil.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvprogressdialog.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"

#include <QCoreApplication>
#include <QStringEncoder>
#include <QWidget>

#include <memory>

namespace {

QString readSchemaTr(const char* text)
{
    return QCoreApplication::translate("TLReadSchema", text);
}

QWidget* readSchemaParent()
{
    return TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr;
}

// Restores a log category's level when the read ends, however it ends.
class LogLevelGuard
{
public:
    LogLevelGuard(const QString& category, int level) : category_(category)
    {
        if (QZYVLogManager* manager = QZYVLogManager::instance()) {
            saved_ = manager->logLevel(category_);
            manager->setLogLevel(category_, level);
        }
    }
    ~LogLevelGuard()
    {
        if (QZYVLogManager* manager = QZYVLogManager::instance())
            manager->setLogLevel(category_, saved_);
    }
    // A copy would put the level back a second time, possibly after it had been changed elsewhere.
    LogLevelGuard(const LogLevelGuard&) = delete;
    LogLevelGuard& operator=(const LogLevelGuard&) = delete;

private:
    QString category_;
    int saved_ = 0;
};

// Holds the engine objects' dispatcher while a read runs.
struct DispatcherHold
{
    // Pairs acquire with release on each way out of the read, including the early returns.
    DispatcherHold() { ui::cmd::ZYVObjectsDispatcher::acquire(); }
    ~DispatcherHold() { ui::cmd::ZYVObjectsDispatcher::release(); }
};

} // namespace

bool removeZyvGeometeryAttribute(const QString& format, QString& metaMacros)
{
    QStringList pairs = ui::core::sdfStringToList(metaMacros, ',');
    bool removed = false;
    if (pairs.size() >= 2) {
        // For the format shape the name looked for is SourceSHAPE_EXPOSE_FORMAT_ATTRS.
        const QString name = QStringLiteral("Source") + format.toUpper() + QStringLiteral("_EXPOSE_FORMAT_ATTRS");
        // Names sit at even positions with their values right after, hence the step of two; a
        // trailing name without a value is not looked at. Only the first match is edited.
        for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
            if (pairs.at(i) == name) {
                removed = removeAttributeFromExposedList(QString::fromLocal8Bit(QByteArray("zyv_geometry")), pairs[i + 1]);
                break;
            }
    }
    metaMacros = ui::core::listToSdfString(pairs, ',');
    return removed;
}

// Stops at the first name that does not fit and returns the user's answer to it, so agreeing once
// accepts the remaining names unchecked. With no document, no encoding set, or an encoding Qt does
// not know, there is nothing to compare and the answer is true.
bool verifySchemaNamesEncoding(TLMainDoc* doc, QList<ui::cmd::SchemaResult>& results,
                               const QSet<QString>& featureTypesToCheck)
{
    const QString encoding = doc ? doc->zyvNamesEncoding() : QString();
    if (encoding.isEmpty())
        return true;
    QStringEncoder encoder(encoding.toLatin1().constData());
    if (!encoder.isValid())
        return true;
    auto fits = [&encoding](const QString& name) {
        // A fresh encoder per name keeps an error from one name out of the next. Decoding the
        // bytes and comparing also catches a character that was replaced without an error being
        // raised.
        QStringEncoder check(encoding.toLatin1().constData());
        const QByteArray bytes = check(name);
        return !check.hasError() && QStringDecoder(encoding.toLatin1().constData())(bytes) == name;
    };
    auto ask = [&encoding](const QString& name, bool featureType) {
        qzyvmessagebox_optargs::ShowQuestion options;
        options.title = readSchemaTr("Names Encoding");
        options.informativeText = readSchemaTr("Do you want to ignore this and continue?");
        return QZYVMessageBox::showQuestion(
            readSchemaParent(),
            (featureType ? readSchemaTr("The feature type name '%1' cannot be represented in the workspace's names encoding (%2).")
                         : readSchemaTr("The attribute name '%1' cannot be represented in the workspace's names encoding (%2)."))
                .arg(name, encoding),
            options);
    };
    for (const ui::cmd::SchemaResult& result : results) {
        if (!featureTypesToCheck.isEmpty() && !featureTypesToCheck.contains(result.featureTypeName))
            continue;
        if (!fits(result.featureTypeName))
            return ask(result.featureTypeName, true);
        for (const QString& attribute : result.attributeNames)
            if (!fits(attribute))
                return ask(attribute, false);
    }
    return true;
}

// Takes an attribute's type from the first table that has it: starred name, plain name, then
// format attributes. There is no falling back: if the chosen text yields no type, the attribute is
// dropped. With a null type manager only the DEF_PARAM entries come through.
void GetZYVFeatureSchema(const ui::cmd::SchemaResult& result, ZYVDataTypeMgr* types, ZYVFeatureSchema& schema,
                         const QSet<QString>& keepNames, const ZYVFormat* format)
{
    static const QString kStar = QStringLiteral("*");
    static const QString kZyvPrefix = QStringLiteral("zyv_");
    static const QString kDefParam = QStringLiteral("DEF_PARAM:");
    QString defline = schema.getNonGuiDefline();
    QSet<QString> used;
    for (const QString& name : result.attributeNames) {
        if (name.startsWith(kStar))
            continue;
        if (name.startsWith(kZyvPrefix) && !keepNames.contains(name) && !result.listedAttributeNames.contains(name))
            continue;
        std::unique_ptr<AttributeType> type;
        if (result.attributeTypes.contains(kStar + name)) {
            const QString text = result.attributeTypes.value(kStar + name);
            if (text.contains(kDefParam)) {
                // Entries are separated by semicolons: A with DEF_PARAM:x, then B with
                // DEF_PARAM:y, gives A,x;B,y if the encoding leaves the values unchanged. These
                // names bypass the validation below.
                if (!defline.isEmpty())
                    defline += QLatin1Char(';');
                defline += name + QLatin1Char(',') + ui::core::zyvParsableTextEncode(text.mid(kDefParam.size()));
                continue;
            }
            if (types)
                type.reset(types->createAttributeTypeFromString(text, 0));
        } else if (result.attributeTypes.contains(name)) {
            if (types) {
                type.reset(types->createAttributeTypeFromString(result.attributeTypes.value(name), 0));
                // Only plain types are adapted to the format; starred and format attribute types
                // are taken as they are.
                if (type)
                    types->makeFormatSpecific(*type);
            }
        } else if (result.formatAttributeTypes.contains(name)) {
            if (types)
                type.reset(types->createAttributeTypeFromString(result.formatAttributeTypes.value(name), 0));
        } else {
            continue;
        }
        if (!type)
            continue;
        QString attribute = name;
        // The set collects the names given out in this call and goes to the format with the next
        // name, so that it can avoid a duplicate.
        if (format) {
            attribute = format->validateAttributeName(name, used);
            used.insert(attribute);
        }
        schema.add(attribute, type->getAsString(1, 0));
    }
    schema.setNonGuiDefline(defline);
}

// Must run on the user interface thread, since it opens dialogs and processes events while
// waiting. Clearing the results before anything else keeps them empty when the dialog or the read
// fails.
bool TLReadSchema(TLMainDoc* doc, const QString& format, const QString& dataset, const QString& keyword, bool isSource,
                  const QString& title, const QString& help, QList<ui::cmd::SchemaResult>& results,
                  QString& chosenFormat, QString& chosenDataset, bool prompt, TLReadSchemaOperation operation,
                  bool checkEncoding)
{
    static const QString kDirection = QStringLiteral("ZYV_DIRECTION");
    QStringList parameters{kDirection, isSource ? QStringLiteral("SOURCE") : QStringLiteral("DESTINATION")};
    QString directiveText = ui::core::listToSdfString(parameters, ',');
    QString readFormat = format;
    QString readDataset = dataset;
    QStringList commandDirectives;
    bool geometryRemoved = false;
    results.clear();

    if (prompt) {
        QStringList featureTypes;
        // The dialog is filled from an existing reader or writer only when the caller gave neither
        // format nor dataset. An empty keyword falls back to the first one in the document, and
        // value(0) gives an empty string when there is none.
        if (format.isEmpty() && dataset.isEmpty() && doc) {
            QString source = keyword;
            if (source.isEmpty())
                source = (isSource ? doc->readers() : doc->writers()).value(0);
            if (!source.isEmpty()) {
                readFormat = doc->keywordFormat(source);
                QStringList datasets = ui::core::pathSplitter(doc->keywordDataset(source), QLatin1Char(' '), QLatin1Char('"'));
                QStringList runtime;
                const QStringList stored = ui::core::zyvParsableTextDecodedSplit(
                    isSource ? doc->readerGenDirectives(source) : doc->writerGenDirectives(source), QStringLiteral(","));
                QString macros = ui::core::listToSdfString(stored, ',');
                if (!macros.isEmpty()) {
                    // A writer's stored settings describe writing, but its dataset is now to be
                    // read: for the format SHAPE, SHAPE_OUT_X becomes SHAPE_IN_X.
                    if (!isSource)
                        macros.replace(readFormat + QStringLiteral("_OUT_"), readFormat + QStringLiteral("_IN_"));
                    if (!macros.contains(QLatin1String("TABLELIST,")))
                        for (const TLRecordNode* node : doc->recordNodeMgr()->getList(source))
                            featureTypes.append(node->nameWithQualifier());
                    directiveText += QLatin1Char(',') + macros;
                } else {
                    for (const TLRecordNode* node : doc->recordNodeMgr()->getList(source))
                        featureTypes.append(node->nameWithQualifier());
                }
                readDataset = ui::core::commaText(datasets);
            }
        }
        QStringList list = ui::core::sdfStringToList(directiveText, ',');
        list << QStringLiteral("HELP") << help;
        // An import gets no TABLELIST from here, so the feature types gathered above are used only
        // for the other operation.
        if (operation != TLReadSchemaImport)
            list << QStringLiteral("TABLELIST") << ui::core::listToSdfString(featureTypes, ' ');
        QString runtimeMacros = ui::core::listToSdfString(list, ',');
        const QString dialogTitle = title.isEmpty() ? readSchemaTr("Specify Data Source") : title;
        QString answeredFormat = readFormat;
        QString metafile;
        QString answeredDataset = readDataset;
        QString coordsys;
        QString metaMacros;
        QString idList;
        QWidget* parent = readSchemaParent();
        const int accepted = showFormatsDialog(answeredFormat, readDataset, dialogTitle, readFormat, metafile,
                                               answeredDataset, coordsys, runtimeMacros, metaMacros, idList, QString(),
                                               parent ? long(parent->winId()) : 0, false, 0);
        commandDirectives << QStringLiteral("RUNTIME_MACROS") << runtimeMacros;
        geometryRemoved = removeZyvGeometeryAttribute(answeredFormat, metaMacros);
        commandDirectives << QStringLiteral("META_MACROS") << metaMacros << QStringLiteral("METAFILE") << metafile
                          << QStringLiteral("COORDSYS") << coordsys << QStringLiteral("IDLIST") << idList;
        if (!idList.isEmpty() && doc)
            doc->setFeatureTypePromptPending(false);
        if (accepted != 1)
            return false;
        chosenFormat = answeredFormat;
        chosenDataset = answeredDataset;
    }
    // Kept before the dialog's choice overwrites it; the comparison further down needs both.
    const QString previousFormat = readFormat;
    if (prompt) {
        readFormat = chosenFormat;
        readDataset = chosenDataset;
    }

    // Declaration order counts: the command pointer and the progress dialog come later and so are
    // destroyed first, then the dispatcher is released, and the log level goes back last.
    LogLevelGuard quiet(QStringLiteral("zyvobj"), 6);
    DispatcherHold hold;
    auto command = std::make_shared<ui::cmd::ReadAllSchema>(7);
    command->setFormatName(readFormat);
    command->setDatasetName(readDataset);
    command->setDirectives(commandDirectives);
    command->setParameters(parameters);
    command->setOpenDataset(true);
    command->setKeepReaderAlive(true);
    const QString compared = prompt ? chosenFormat : QString();
    // Without a prompt the compared format is empty, so any format given sets the function. With a
    // prompt it is set only when the user moved away from a preset format: A to B gives
    // @Transform(ZYV_GENERIC,A,SCHEMA,...), while keeping A sets nothing.
    if (!previousFormat.isEmpty() && previousFormat != compared)
        command->setEngineFunction(QStringLiteral("@Transform(%1,%2,SCHEMA,%3)")
                                       .arg(QStringLiteral("ZYV_GENERIC"), previousFormat,
                                            ui::core::zyvParsableTextEncode(doc ? doc->writerGenDirectives(keyword) : QString())));

    QZYVProgressDialog progress(readSchemaTr("Loading"), readSchemaTr("Loading..."), 0, 0, readSchemaParent());
    // Queued, so the dialog is closed from this thread's event loop; a finish that arrives between
    // the test below and exec is still waiting there and closes the dialog at once.
    QObject::connect(command.get(), &ui::cmd::Command::finished, &progress, &QDialog::accept, Qt::QueuedConnection);
    // Direct, so cancel is called within the signal itself; the captured pointer keeps the command
    // alive for it.
    QObject::connect(&progress, &QProgressDialog::canceled, command.get(), [command] { command->cancel(); },
                     Qt::DirectConnection);
    ui::cmd::ZYVObjectsDispatcher::instance()->dispatch(command, ui::cmd::THIS_PROCESS);
    if (!command->isFinished())
        progress.exec();
    // A cancel still lets the read end before its results are looked at.
    while (!command->isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    const QList<ui::cmd::SchemaResult> read = command->results();
    // An empty result counts as failure even without a cancel or an error message.
    if (command->wasCancelled() || read.isEmpty()) {
        if (!command->errorMessage().isEmpty() && TLApp::instance_)
            TLApp::instance_->logError(command->errorMessage());
        return false;
    }
    results = read;
    const bool ok = !checkEncoding || verifySchemaNamesEncoding(doc, results, {});
    if (!ok) {
        results.clear();
        return false;
    }
    // The attribute was taken out of the exposed list before the read, so its type is entered here
    // unless the engine supplied one. Only the type table is touched, not the list of names.
    if (geometryRemoved)
        for (ui::cmd::SchemaResult& result : results)
            if (!result.attributeTypes.contains(QStringLiteral("zyv_geometry")))
                result.attributeTypes.insert(QStringLiteral("zyv_geometry"), QStringLiteral("zyv_char(50)"));
    return true;
}
