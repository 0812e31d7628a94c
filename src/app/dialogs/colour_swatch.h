#pragma once

#include <QColor>
#include <QPushButton>

// A button that shows a colour: filled with it and framed in one black pixel.
class ColourSwatch final : public QPushButton {
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget* parent = nullptr);
    void SetColour(const QColor& colour);
    QColor Colour() const { return colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour = Qt::white;
};
