#pragma once
// A shaded panel of a page: a raised area in the colour its page gives it
// (the pages and the tool bar each have their own element of the scheme).

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

namespace vb {

class ShadedPanel : public QWidget {
    Q_OBJECT
public:
    // The page's answer when a panel asks for its colour; nothing leaves the
    // panel's own grey.
    using ColorQuery = std::function<std::optional<QColor>(int controlId)>;

    ShadedPanel(int id, QWidget* parent = nullptr);

    void setColorQuery(ColorQuery query);
    QColor currentColor() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ColorQuery m_query;
};

} // namespace vb
