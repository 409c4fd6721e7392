// The splash screen a program shows while it starts. The image is named by the program ("zyvtrellan"):
// an image file or resource path is used as given; otherwise the splash image of that name is looked up
// (resource ":/images/splash/<name>.png" or ".svg", then the same under the ZYV home's images folder),
// and a plain card with the application's display name is drawn when there is none.
//
// animate() fades the screen in; in test mode animations finish at once.
#pragma once

#include <QSplashScreen>
#include <QString>

class QScreen;
class QVariantAnimation;

class QZYVSplashScreen : public QSplashScreen
{
    Q_OBJECT

public:
    explicit QZYVSplashScreen(const QString& imagePath, QScreen* screen = nullptr);
    ~QZYVSplashScreen() override;

    // Whether animate() should be called (the animation flag): off in test mode.
    bool isAnimated() const;
    void animate();
    bool isAnimating() const;

    // Shows a start-up message at the bottom of the image.
    void updateMessage(const QString& text);

    // The image file used; empty when the plain card was drawn.
    QString imageFile() const;

    // The file of the splash image of a program name; empty when there is none.
    static QString findSplashImage(const QString& name);

private:
    QString imageFile_;
    QVariantAnimation* animation_ = nullptr;
};
