#pragma once

#include <QDialog>
#include <QString>
#include <QTextEdit>
#include <functional>

namespace t4200::shell {

// A dialog whose text comes from a rich-text file of the installation. At every show it reads the
// file into REVEDIT; when the file is missing or no rich-text file, it shows its message and
// closes again.
class RichTextDialog : public QDialog {
    Q_OBJECT
public:
    using MessagePresenter = std::function<void(QWidget& parent, const QString& text)>;

    QTextEdit& REVEDIT() { return *revedit_; }
    const QString& FilePath() const { return file_path_; }
    // Shows the message of a missing file; a modal box unless replaced (tests).
    void SetMessagePresenter(MessagePresenter presenter) { present_ = std::move(presenter); }

protected:
    RichTextDialog(QString file_path, QString unavailable_message, QWidget* parent);

    void showEvent(QShowEvent* event) override;
    // The dialog's own steps at show, before the text is read.
    virtual void PrepareToShow() {}

private:
    void LoadText();

    QString file_path_;
    QString unavailable_message_;
    QTextEdit* revedit_;
    MessagePresenter present_;
};

}  // namespace t4200::shell
