#pragma once

#include <QWidget>

#include <functional>
#include <string>

class QPlainTextEdit;

namespace host {

/// Shows the listener's text, which still goes to standard output too, above a line to type statements in.
class ListenerPane final : public QWidget
{
public:
    /// `run` gets each line that is entered while the host is not busy.
    explicit ListenerPane(std::function<void(const std::string&)> run);
    ~ListenerPane() override;

    void ShowError(const std::string& message);

private:
    /// An invalid `colour` is the text's own.
    void Append(const QString& text, const QColor& colour = {});

    QPlainTextEdit* log;
};

} // namespace host
