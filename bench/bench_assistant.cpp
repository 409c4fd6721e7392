// What the assistant costs on a 10,000-node workspace (a tenth with ZYV_BENCH_QUICK=1; ZYV_BENCH_NODES sets
// the size) shown in the editor's main window with its assistant context on: the workspace as JSON (save
// mode 3), as GraphViz and as a summary, each through the editor's export callback; the context pushed to
// the chat after 1,000 objects were selected (the selection's notice through the mediator); and a sign-in
// against the local account service over loopback, the browser's form posted by the benchmark itself (the
// service's Argon2id check included). Prints min/median/max of several rounds.
#include "benchtiming.h"
#include "workspacegenerator.h"

#include "app/tlapp.h"
#include "assistant/tlaichatmediator.h"
#include "assistant/tlresourcerequestcallback.h"
#include "assistant/trellanapi.h"
#include "assistantchat/qzyvaichatmanager.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsscene.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "prompter/zyvaccountmanager.h"
#include "signin/client.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvopenurl.h"
#include "wsmodel/graphvizexporter.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspacepassword.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtCore/QUrlQuery>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <cstdio>

namespace {

using benchtiming::Clock;
using benchtiming::msSince;
using benchtiming::reportFigures;

// Calls work count times and returns one figure in milliseconds per call, in order. Nothing is
// dropped as warm-up, so a slow first call shows up in the maximum. The same callable is used
// throughout, so what it captures by reference holds the last round's value afterwards.
template <typename F>
std::vector<double> rounds(int count, F&& work)
{
    std::vector<double> figures;
    for (int i = 0; i < count; ++i) {
        const auto start = Clock::now();
        work();
        figures.push_back(msSince(start));
    }
    return figures;
}

// The account service as the real program, one user; its URL, or empty when it did not come up.
QString startAccountService(QProcess& service, const QTemporaryDir& dir)
{
    // Hashed once, before any timing. The plain text has to match the password answerTheForm()
    // posts, and the login below has to match its login, or the sign-in is refused.
    const auto hash = ui::core::argon2Hash(QStringLiteral("bench-password"));
    if (!hash)
        return QString();
    const QString users = dir.filePath(QStringLiteral("users.json"));
    QFile file(users);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QJsonObject user;
    user.insert(QStringLiteral("login"), QStringLiteral("bench"));
    user.insert(QStringLiteral("passwordHash"), *hash);
    user.insert(QStringLiteral("name"), QStringLiteral("Bench"));
    user.insert(QStringLiteral("organisation"), QStringLiteral("Bench"));
    user.insert(QStringLiteral("assistant"), true);
    user.insert(QStringLiteral("assistantContext"), true);
    file.write(QJsonDocument(QJsonArray{user}).toJson());
    // Closed before the service starts, so that the buffered JSON is on disk when the other
    // process reads it.
    file.close();
    const QString portFile = dir.filePath(QStringLiteral("port"));
    // The service program is expected beside the benchmark's own executable. It picks its port
    // itself and reports it through the port file.
    service.start(QCoreApplication::applicationDirPath() + QStringLiteral("/zyvaccountservice"),
                  {"--users", users, "--client-id", ui::prompter::ZYVAccountManager::clientIdFor("ZYV Account"),
                   "--port-file", portFile});
    // Waits at most about 10 s (500 turns of 20 ms). A port file that is absent or still empty
    // gives no number above 0 and is tried again; waitForFinished() serves as the pause and
    // returns early if the service exits, which then ends the loop.
    for (int i = 0; i < 500 && service.state() != QProcess::NotRunning; ++i) {
        QFile port(portFile);
        if (port.open(QIODevice::ReadOnly))
            if (const int number = port.readAll().trimmed().toInt(); number > 0)
                return QStringLiteral("http://127.0.0.1:%1").arg(number);
        service.waitForFinished(20);
    }
    return QString();
}

// Posts the login form of the sign-in that just opened it and hands the redirect to the waiting sign-in,
// as the browser and zyvauthhandler would.
double formMs = 0;

// Needs an opened URL to be on record, since last() must not be called on an empty list; main()
// therefore queues this call to run while login() is processing events.
void answerTheForm(QNetworkAccessManager& network)
{
    const auto posted = Clock::now();
    QUrl form = QZYVOpenedUrls().last();
    // The query is copied before setQuery() below clears it from the URL: the sign-in's own
    // parameters travel in the posted body together with the login and password.
    QUrlQuery fields(form);
    fields.addQueryItem("login", "bench");
    fields.addQueryItem("password", "bench-password");
    form.setQuery(QString());
    QNetworkRequest request(form);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // The redirect is wanted as an answer, not followed: its Location header is what the waiting
    // sign-in has to receive.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = network.post(request, fields.toString(QUrl::FullyEncoded).toLatin1());
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, posted] {
        // Stored before the redirect is sent, so main() finds this round's time when login()
        // returns successfully.
        formMs = msSince(posted);
        const QUrl redirect(QString::fromLatin1(reply->rawHeader("Location")));
        reply->deleteLater();
        // Sent from a thread of its own, so a send that blocks does not hold up the GUI thread on
        // which login() is waiting. The URL is captured by value because the reply is deleted
        // meanwhile.
        QThread* sender = QThread::create([redirect] { auth::Client().sendAuthURL(redirect); });
        QObject::connect(sender, &QThread::finished, sender, &QObject::deleteLater);
        sender->start();
    });
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ZYV_TEST_MODE", "1");
    qputenv("ZYV_TEST_BROWSER", "");
    QTemporaryDir home;
    // The home and configuration directories are redirected before the application exists, so the
    // settings written further down land in a temporary directory and not in the user's own.
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QApplication application(argc, argv);
    // Being set is enough: any value, even 0, selects the quick run.
    const bool quick = qEnvironmentVariableIsSet("ZYV_BENCH_QUICK");
    const int count = quick ? 3 : 7;

    TLApp app;
    // Only a program name is passed, so the benchmark's own arguments never reach the editor.
    app.commandLineInfo().parseCommandLine(QStringList{QStringLiteral("zyvtrellan")});
    if (!app.initialize() || !app.mainWindow()) {
        std::fprintf(stderr, "the editor did not start\n");
        return 1;
    }
    TLMainWindow* window = app.mainWindow();
    auto* accounts = ui::prompter::ZYVAccountManager::instance();
    accounts->simulateSignIn(QStringLiteral("bench"), QStringLiteral("Bench"));
    const WorkspaceShape shape = workspaceShapeFromEnvironment(quick);
    WorkspaceGenerator::generate(*app.coreDoc(), shape);
    TLMainDoc* main = app.coreDoc()->mainDocument();
    main->setParameterValue(QStringLiteral("AI_CONTEXT_ENABLED"), QStringLiteral("Yes"));
    window->superView()->setActiveDocument(main);
    QCoreApplication::processEvents();
    TLCanvas* canvas = window->superView()->currentCanvas();
    if (!canvas || !window->superView()->isAIContextAvailable()) {
        std::fprintf(stderr, "no canvas with the assistant context\n");
        return 1;
    }
    std::printf("workspace: %d nodes, %d links\n", shape.nodes, shape.links);

    TLResourceRequestCallback callback(window);
    // Overwritten by each export round below; the JSON's character count is printed before the
    // next export replaces it.
    qsizetype size = 0;
    reportFigures("workspace as JSON (mode 3)",
                  rounds(count, [&] { size = callback.workspaceAsJson(WorkspaceSaveMode(3)).size(); }), 300);
    std::printf("  (%lld characters)\n", static_cast<long long>(size));
    reportFigures("workspace as GraphViz", rounds(count, [&] { size = callback.workspaceAsGraphViz(false).size(); }),
                  150);
    // Calls the exporter directly on the same document, so the gap to the figure above is what
    // going through the callback adds.
    reportFigures("  GraphViz without the text converter", rounds(count, [&] {
                      size = ui::wksp::model::GraphVizExporter(main, QList<TLObjectID>{}).exportForAiChat().size();
                  }),
                  0);
    reportFigures("workspace as summary",
                  rounds(count, [&] { size = qsizetype(callback.workspaceAsSummary(false).nodes.size()); }), 100);

    TrellanAPI api(window);
    QZYVAIChatManager chat;
    chat.topLevelWidget();
    // Declared after the chat and the API it is given pointers to, so it is destroyed before them.
    TLAIChatMediator mediator(&chat, &api, nullptr);
    canvas->scene()->clearSelection();
    int selected = 0;
    // Stops at 1,000 selected items. Nodes without a selectable item are skipped and not counted,
    // so a workspace of 500 nodes selects 500 at most; the printed count tells.
    for (TLNetworkNode* node : main->getAllNetworkNodes()) {
        if (selected == 1000)
            break;
        if (auto* item = canvas->sceneController()->selectableGraphicsItemFromID(node->id())) {
            item->setSelected(true);
            ++selected;
        }
    }
    QCoreApplication::processEvents();
    std::printf("selected: %d; %s\n", selected,
                qPrintable(chat.topLevelWidget()->findChild<QLabel*>(QStringLiteral("AIChatContextBar"))->text()));
    // Emits the signal by hand, leaving the selection as it is, so each round pushes the same
    // objects. The time covers the directly connected slots, not work they queue for later.
    reportFigures("context push, 1,000 selected",
                  rounds(count * 3, [&] { Q_EMIT canvas->sceneController()->selectionChanged(); }), 16);

    QTemporaryDir dir;
    // Declared after the directory, so the process object goes before the files it was given are
    // removed.
    QProcess service;
    const QString url = startAccountService(service, dir);
    if (url.isEmpty()) {
        std::fprintf(stderr, "the account service did not start\n");
        return 1;
    }
    // Ends the simulated account used so far, so that the rounds below go through the real
    // service.
    accounts->clearSimulatedSignIn();
    ui::core::SettingsManager::instance()->setValue(QStringLiteral("SignIn/ServiceUrl"), url);
    QNetworkAccessManager network;
    std::vector<double> signIns;
    std::vector<double> clientParts;
    for (int i = 0; i < count; ++i) {
        // Signs out outside the timed part, so that each round starts without an account.
        ui::prompter::ZYVAccountManager::logout();
        // Queued before login() blocks: the zero timer can only fire once login() processes
        // events.
        QTimer::singleShot(0, &network, [&network] { answerTheForm(network); });
        const auto start = Clock::now();
        const bool ok = accounts->login();
        signIns.push_back(msSince(start));
        // What remains without the form's round trip: a sign-in of 180 ms whose form took 150 ms
        // counts as 30 ms here.
        clientParts.push_back(signIns.back() - formMs);
        if (!ok) {
            std::fprintf(stderr, "the sign-in failed\n");
            break;
        }
    }
    reportFigures("loopback sign-in (form posted directly)", signIns, 0);
    reportFigures("  the same without the form's password check", clientParts, 200);
    service.terminate();
    // Allows 5 s for an orderly exit; QProcess's destructor kills a process that is still running.
    service.waitForFinished(5000);
    return 0;
}
