// An icon of an SVG file drawn at the resource manager's icon sizes only when something first asks
// it for a picture or a size: most icons of the menus and panels are never shown in a session, and
// drawing every one at start-up took longer than building the main window. Every answer is the answer
// of the icon drawn at those sizes (the engine hands each question on to it), so it looks and measures
// the same as that icon.
#pragma once

#include <QIcon>
#include <QIconEngine>

#include <memory>
#include <optional>

class QSvgRenderer;

class QZYVSvgIconEngine : public QIconEngine
{
public:
    // Draws the icon of the read file at every icon size (what the engine hands its questions on to).
    using Draw = QIcon (*)(QSvgRenderer& renderer);

    // The renderer holds the file read already (and found valid); it is let go once drawn.
    QZYVSvgIconEngine(std::shared_ptr<QSvgRenderer> renderer, Draw draw);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override;
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine* clone() const override;
    bool isNull() override { return false; }

    // Whether the pictures were drawn already.
    bool isDrawn() const { return drawn_.has_value(); }

private:
    QIcon& drawn();

    std::shared_ptr<QSvgRenderer> renderer_;
    Draw draw_;
    std::optional<QIcon> drawn_;
};
