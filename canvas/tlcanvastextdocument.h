// The text document of an annotation. Annotation text comes from workspace files, so the document
// loads nothing from outside the program: images of the program's own resources (":/" and "qrc:")
// show, every other reference (files, web addresses, any other scheme) stays empty.
#pragma once

#include <QTextDocument>

class TLCanvasTextDocument : public QTextDocument
{
    Q_OBJECT

public:
    // Longer annotation texts are shown cut at this many characters.
    static constexpr qsizetype kMaxTextLength = 1024 * 1024;

    explicit TLCanvasTextDocument(QObject* parent = nullptr);
    // Whether a reference names one of the program's own resources.
    static bool isOwnResource(const QUrl& name);
    // The text as it may be shown: cut (with a log line) when longer than the limit.
    static QString shownText(const QString& text);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};
