// The endpoint test panel of a data-virtualization workspace's run prompt: the user picks the endpoint
// to test (one of the workspace's source feature types) and edits the JSON test data for it, starting
// from the endpoint's template (named by the manifest of the workspace's templates folder) or from a
// sample file of a sample-data folder, and can save the JSON as a sample. The host sets the endpoint
// and the JSON before it shows its dialog and reads both back afterwards. Listing the sample folder
// runs on a worker of the global thread pool; its answer comes back as a queued callback and is
// dropped once the panel is gone.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QFileSystemWatcher;
class QStringListModel;
class QWidget;
class QZYVBannerLabel;
class QZYVCodeEditor;
class QZYVComboBox;
class QZYVPushButton;
class QZYVRadioButton;
class TLMainDoc;

class QZYVDVEndpointEditor : public QWidget
{
    Q_OBJECT
public:
    enum InputType { Template = 0, Sample = 1 };

    QZYVDVEndpointEditor(TLMainDoc* document, QWidget* parent = nullptr);
    ~QZYVDVEndpointEditor() override;

    // Selects the endpoint named so (letter case ignored), else the first, and loads its template.
    void setEndPoint(const QString& name);
    QString endPoint() const;
    void setJsonSample(const QString& sample);
    QString jsonSample() const;
    void setSaveButtonEnabled(bool enabled);

    InputType inputType() const { return inputType_; }
    QString samplesFolder() const { return samplesFolder_; }
    // The sample files offered, in the order the last listing gave them.
    QStringList sampleFiles() const;
    // The names a trimmed, lower-cased name takes as a file name (blanks inside collapsed to one).
    static QString makeValidFileName(const QString& name);
    // Files larger than this are not loaded as templates or samples.
    static constexpr qint64 kMaxFileSize = qint64(16) << 20;

Q_SIGNALS:
    // A listing of the samples folder has been applied (tests wait for it).
    void sampleListRefreshed();

private:
    void updateInputType(InputType type);
    void setDefaultSamplesFolder();
    void loadTemplate(const QString& endpoint);
    void loadSample(const QString& name);
    void showWarning();
    void refreshSampleList();
    void applySampleListing(const std::optional<QStringList>& names);
    void chooseSamplesFolder();
    void save();
    // Selects in the sample combo the entry equal to `name` ignoring case, else the first.
    void selectSample(const QString& name);
    // The whole text of a file in the local 8-bit encoding; empty when it cannot be read or is too large.
    static QString readContents(const QString& path);

    TLMainDoc* document_ = nullptr;
    InputType inputType_ = Template;
    QString samplesFolder_;
    QZYVComboBox* endpoints_ = nullptr;
    QZYVRadioButton* useTemplate_ = nullptr;
    QZYVRadioButton* useSample_ = nullptr;
    QZYVBannerLabel* banner_ = nullptr;
    QWidget* sampleRow_ = nullptr;
    QZYVComboBox* sampleFiles_ = nullptr;
    QStringListModel* sampleModel_ = nullptr;
    QZYVPushButton* folderButton_ = nullptr;
    QZYVCodeEditor* json_ = nullptr;
    QZYVPushButton* saveButton_ = nullptr;
    QFileSystemWatcher* watcher_ = nullptr;
};
