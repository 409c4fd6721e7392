#include "actions/exposenamedconnectionaction.h"

#include "actions/navigatoritemactionsupport.h"
#include "app/tlparameternames.h"
#include "catalogue/namedconnectionquery.h"
#include "connections/connectionstorageapi.h"
#include "connections/embeddedsecret.h"
#include "connections/izyvnamedconnection.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/tlswapnamedconnectionoperation.h"
#include "params/defparameter.h"
#include "params/guitype.h"
#include "params/modelform.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvquerydialog.h"
#include "prompter/qzyvqueryview.h"
#include "prompter/zyvsettingsboxutils.h"
#include "uicore/parsabletext.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvscopedcursor.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QCoreApplication>

using ui::param::model::IZYVDatabaseConnection;
using ui::param::model::IZYVNamedConnection;
using ui::param::model::IZYVOAuthV2Connection;
using ui::param::model::IZYVTokenConnection;

namespace {

bool exposeChoosesNamedConnection(const ui::param::def::Parameter* definition)
{
    if (!definition)
        return false;
    const auto& choices = definition->choiceSettings();
    if (!choices)
        return false;
    using Choices = ui::param::def::ChoiceSettings;
    return std::holds_alternative<Choices::DbConnectionSettings>(choices->choiceSetSettings)
        || std::holds_alternative<Choices::WebConnectionSettings>(choices->choiceSetSettings);
}

QString exposeParameterPrefix(const QString& format, bool reader)
{
    return format + (reader ? QStringLiteral("_IN_") : QStringLiteral("_OUT_"));
}

// A parameter of a connection form under the dataset's name for it.
QString exposeEmbeddedName(const DatasetMgr& dataset, const QString& prefix, const QString& name)
{
    if (name == QLatin1String("DATASET"))
        return dataset.getKeywordSpecificParameterName(name);
    return prefix + dataset.getKeywordSpecificParameterName(name);
}

// A name inside a configuration string: the dataset parameters take no prefix.
QString exposeEmbeddedConfigName(const DatasetMgr& dataset, const QString& prefix, const QString& name)
{
    if (name == QLatin1String("DATASET") || name == QLatin1String("SourceDataset") || name == QLatin1String("DestDataset"))
        return dataset.getKeywordSpecificParameterName(name);
    return prefix + dataset.getKeywordSpecificParameterName(name);
}

bool exposeIsSecretType(const QString& type)
{
    return type.startsWith(QLatin1String("PASSWORD"));
}

} // namespace

ExposeNamedConnectionAction::ExposeNamedConnectionAction(TLMainDoc* document, const QList<QString>& keywords,
                                                         QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("swap"), parent),
      document_(document),
      keywords_(keywords)
{
    if (keywords_.isEmpty() || !document_) {
        setVisible(false);
        return;
    }
    const DatasetMgr* first = document_->datasetMgr(keywords_.first());
    formatName_ = first ? first->getFormatName() : QString();
    formatFamily_ = ui::param::model::getFormatProperty(formatName_, QStringLiteral("FORMAT_FAMILY"), QString());
    if (formatFamily_.isEmpty()) {
        setVisible(false);
        return;
    }
    for (const QString& keyword : std::as_const(keywords_)) {
        const DatasetMgr* dataset = document_->datasetMgr(keyword);
        const QString name = dataset ? dataset->getDatasetParameterName() : QString();
        const bool connection = !name.isEmpty() && exposeChoosesNamedConnection(dataset->getParameterDefinition(name));
        connectionParameterNames_.append(connection ? name : QString());
    }
    if (keywords_.size() == 1 && connectionParameterNames_.first().isEmpty())
        setText(tr("Use Connection..."));
    else
        setText(tr("Embed Connection Parameters..."));
    updateState();
}

void ExposeNamedConnectionAction::updateState()
{
    tlnav::applyReadOnlyRule(*this);
}

std::unique_ptr<IZYVNamedConnection> ExposeNamedConnectionAction::retrieveNamedConnection(const QString& name)
{
    ui::param::model::ConnectionStorageAPI storage(0);
    std::unique_ptr<IZYVNamedConnection> connection;
    QZYVSetCursorToWait();
    try {
        connection = storage.getNamedConnection(name, nullptr);
    } catch (const ui::param::model::WebServiceException& error) {
        QZYVRestoreCursor();
        QZYVMessageBox::showExceptionError(tlnav::mainParent(), error,
                                           {.title = tr("Connection Retrieval Error"),
                                            .text = tr("Unable to retrieve connection '%0'.").replace(QLatin1String("%0"), name)});
        return nullptr;
    }
    QZYVRestoreCursor();
    if (!connection)
        QZYVMessageBox::showError(tlnav::mainParent(),
                                  tr("Unable to retrieve connection '%0'.").replace(QLatin1String("%0"), name),
                                  {.title = tr("Connection Retrieval Error")});
    return connection;
}

void ExposeNamedConnectionAction::onTriggered()
{
    if (!document_ || keywords_.isEmpty())
        return;
    if (keywords_.size() == 1 && connectionParameterNames_.first().isEmpty())
        useConnection();
    else
        embedConnections();
}

void ExposeNamedConnectionAction::embedConnections()
{
    TLSuperDoc* superDoc = document_->parent();
    if (!superDoc)
        return;
    auto compound = std::make_unique<TLSuperDocCompoundOperation>(*superDoc);
    // The parameters the dialog was answered with, under their generic names: every dataset of the run
    // gets them under its own names.
    QList<AnsweredParameter> answered;
    bool showDialog = true;
    for (int i = 0; i < keywords_.size(); ++i) {
        const QString& keyword = keywords_.at(i);
        const DatasetMgr* dataset = document_->datasetMgr(keyword);
        if (!dataset)
            continue;
        const bool reader = document_->isReader(keyword);
        const QString format = dataset->getFormatName();
        std::unique_ptr<ui::param::model::Form> form(ui::param::model::getNamedConnectionQuery(format, reader, nullptr));
        if (!form)
            continue;
        const QString prefix = exposeParameterPrefix(format, reader);
        ui::param::model::convertNamedConnectionDataset(form.get(), reader);

        if (showDialog) {
            const QString parameter = connectionParameterNames_.at(i);
            QString connectionName = dataset->getParameterValue(parameter, TLParameterOwner::kUnpackDecoded);
            if (dataset->parameterGuiTypes().value(parameter).getType().contains(ui::param::def::guitype::kParmSuffixEncoded))
                connectionName = ui::core::zyvParsableTextDecode(connectionName);
            // The view takes the form over, the dialog the view.
            auto* view = new QZYVQueryView(form.release(), nullptr, true, false, true);
            QZYVQueryDialog dialog(view, tlnav::mainParent());
            if (std::unique_ptr<IZYVNamedConnection> connection = retrieveNamedConnection(connectionName)) {
                vxk::UStringArray names;
                vxk::UStringArray values;
                if (const auto* database = dynamic_cast<const IZYVDatabaseConnection*>(connection.get())) {
                    database->getParameters(names, values);
                } else if (const auto* token = dynamic_cast<const IZYVTokenConnection*>(connection.get())) {
                    token->getParameters(names, values);
                } else if (const auto* oauth = dynamic_cast<const IZYVOAuthV2Connection*>(connection.get())) {
                    const std::unique_ptr<ui::param::model::IZYVOAuthV2WebService> service = oauth->getWebService();
                    if (!service) {
                        QZYVMessageBox::showError(tlnav::mainParent(),
                                                  tr("Unable to retrieve information for web service '%0'")
                                                      .replace(QLatin1String("%0"), oauth->getWebServiceName()),
                                                  {.title = tr("Web Service Not Found")});
                        return;
                    }
                    const auto add = [&names, &values](const QString& name, const QString& value) {
                        names.append(vxk::UString::fromQString(name));
                        values.append(vxk::UString::fromQString(value));
                    };
                    if (view->parameterNamed(QStringLiteral("REFRESH_TOKEN")))
                        add(QStringLiteral("REFRESH_TOKEN"), ui::core::zyvParsableTextEncode(oauth->getRefreshToken()));
                    if (view->parameterNamed(QStringLiteral("ACCESS_TOKEN")))
                        add(QStringLiteral("ACCESS_TOKEN"), ui::core::zyvParsableTextEncode(oauth->getAccessToken()));
                    if (service->usesDefaultClient()) {
                        add(QStringLiteral("USE_CUSTOM_CLIENT"), QStringLiteral("NO"));
                    } else {
                        add(QStringLiteral("USE_CUSTOM_CLIENT"), QStringLiteral("YES"));
                        if (view->parameterNamed(QStringLiteral("CLIENT_ID")))
                            add(QStringLiteral("CLIENT_ID"), ui::core::zyvParsableTextEncode(service->getClientId()));
                        if (view->parameterNamed(QStringLiteral("CLIENT_SECRET"))) {
                            const std::optional<QString> sealed =
                                ui::param::def::rsaPasswordEncrypt(service->getClientSecret(), true);
                            if (!sealed) {
                                QZYVMessageBox::showError(tlnav::mainParent(),
                                                          tr("The connection parameters were not embedded: the client "
                                                             "secret could not be encrypted."),
                                                          {.title = tr("Embed Connection Parameters")});
                                return;
                            }
                            add(QStringLiteral("CLIENT_SECRET"), *sealed);
                        }
                        if (view->parameterNamed(QStringLiteral("REDIRECT_URI")))
                            add(QStringLiteral("REDIRECT_URI"), ui::core::zyvParsableTextEncode(service->getRedirectUri()));
                    }
                }
                for (std::size_t j = 0; j < values.size() && j < names.size(); ++j) {
                    QZYVParameter* holder = view->parameterNamed(names[j].toQString());
                    if (!holder || !holder->parameter())
                        continue;
                    QString value = values[j].toQString();
                    if (exposeIsSecretType(holder->parameter()->type())) {
                        const std::optional<QString> sealed = ui::core::rsaEncrypt(value);
                        if (!sealed) {
                            QZYVMessageBox::showError(tlnav::mainParent(),
                                                      tr("The connection parameters were not embedded: a secret of "
                                                         "connection '%0' could not be encrypted.")
                                                          .replace(QLatin1String("%0"), connectionName),
                                                      {.title = tr("Embed Connection Parameters")});
                            return;
                        }
                        value = *sealed;
                    }
                    holder->parameter()->setValue(value);
                    holder->updateFromParameter();
                }
            }
            dialog.setWindowTitle(tr("Embed Connection Parameters"));
            if (dialog.exec() != QDialog::Accepted)
                return;
            const QList<ui::param::model::Parameter*> parameters = view->form()->parameters();
            if (!parameters.isEmpty()) {
                for (const ui::param::model::Parameter* p : parameters) {
                    QString value = p->value();
                    // What the user typed into a secret's field is sealed too.
                    if (exposeIsSecretType(p->type())) {
                        const std::optional<QString> sealed = ui::core::rsaEncrypt(value);
                        if (!sealed) {
                            QZYVMessageBox::showError(tlnav::mainParent(),
                                                      tr("The connection parameters were not embedded: a secret "
                                                         "could not be encrypted."),
                                                      {.title = tr("Embed Connection Parameters")});
                            return;
                        }
                        value = *sealed;
                    }
                    answered.append({p->name(), p->type(), p->configString(), p->toGuiLine(false), value});
                }
                showDialog = false;
            }
        }

        // The answered parameters under this dataset's names.
        QList<QString> guiLines;
        QHash<QString, QString> values;
        for (const AnsweredParameter& p : std::as_const(answered)) {
            ui::param::def::guitype::Type type = ui::param::def::guitype::Type::fromGuiLine(p.line, true);
            const QString name = exposeEmbeddedName(*dataset, prefix, p.name);
            type.setName(name);
            if (p.type.contains(QLatin1String("GROUP"))) {
                QStringList parts;
                for (const QString& part : p.config.split(QLatin1Char('%'), Qt::SkipEmptyParts))
                    parts.append(exposeEmbeddedConfigName(*dataset, prefix, part));
                type.setConfig(parts.join(QLatin1Char('%')));
            } else if (p.type.contains(QLatin1String("ACTIVECHOICE")) || p.type.contains(QLatin1String("ACTIVECHECK"))) {
                QHash<QString, QList<QString>> active;
                QHash<QString, QHash<QString, ui::param::def::guitype::ValueToSet>> valuesToSet;
                const QString processed =
                    ui::param::def::guitype::processActiveCfg(p.name, type, p.config, active, valuesToSet);
                QStringList entries = processed.split(QLatin1Char('%'));
                for (QString& entry : entries) {
                    const qsizetype comma = entry.lastIndexOf(QLatin1Char(','));
                    if (comma < 0)
                        continue;
                    QStringList joined{entry};
                    for (const QString& member : active.value(entry.mid(comma + 1)))
                        joined.append(exposeEmbeddedName(*dataset, prefix, member));
                    entry = joined.join(QLatin1Char(','));
                }
                type.setConfig(entries.join(QLatin1Char('%')));
            }
            guiLines.append(type.getAsString());
            values.insert(name, p.value);
        }
        compound->addOperation(new TLSwapNamedConnectionOperation(document_, keyword, prefix,
                                                                  connectionParameterNames_.at(i), guiLines, values));
    }
    compound->setDescription(tr("Exposed Connection Parameters for Datasets '%0'")
                                 .replace(QLatin1String("%0"), keywords_.join(QLatin1Char(','))));
    compound.release()->execute(false);
}

void ExposeNamedConnectionAction::useConnection()
{
    const QString keyword = keywords_.first();
    const DatasetMgr* dataset = document_->datasetMgr(keyword);
    if (!dataset)
        return;
    const bool reader = document_->isReader(keyword);
    const QString format = dataset->getFormatName();
    QList<QString> embedded = dataset->embeddedConnectionParameters();
    const QString name = ui::param::model::getNamedConnectionParameterName(format, reader);
    const std::unique_ptr<ui::param::model::Form> settings(ZYVSettingsBoxUtils::getSettingsBoxQuery(
        format, reader, ZYVSettingsBoxUtils::kCoordinateSystemParameterTypeZyv, nullptr, nullptr));
    const ui::param::model::Parameter* setting = settings ? settings->parameterByName(name) : nullptr;
    if (!setting)
        return;
    auto* form = new ui::param::model::Form();
    form->insertParameter(QString(), -1, setting->definition(), false);
    const QString description = document_->keywordDescription(keyword);
    auto* view = new QZYVQueryView(form, nullptr, true, false, true);
    QZYVQueryDialog dialog(view, tlnav::mainParent());
    dialog.setWindowTitle(tr("Select Connection for Dataset '%0'").replace(QLatin1String("%0"), description));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const ui::param::model::Parameter* chosen = view->form()->parameterByName(name);
    if (!chosen)
        return;
    // A format whose named connection is the dataset parameter puts it there.
    const QString newName = ui::param::model::namedConnectionShouldBeDataset(format)
        ? dataset->getDatasetParameterName()
        : dataset->getKeywordSpecificParameterName(name);
    embedded.append(newName);
    ui::param::def::guitype::Type type = ui::param::def::guitype::Type::fromGuiLine(chosen->toGuiLine(false), true);
    type.setName(newName);
    auto* operation = new TLSwapNamedConnectionOperation(document_, keyword, dataset->getKeywordPrefix(), embedded,
                                                         type.getAsString(), chosen->value());
    operation->setDescription(tr("Use Connection for Dataset '%0'").replace(QLatin1String("%0"), description));
    operation->execute(false);
}

#include "moc_exposenamedconnectionaction.cpp"
