#pragma once

#include <QDialog>
#include <QPointer>

#include <array>
#include <memory>

class Picture;
class QLineEdit;
class QPushButton;

namespace Ui {
class TfrmAllegaCartella;
}

// The three attachment slots of the record the student card shows: each names a file that
// "Sfoglia..." copies at once into the attachment folder, with a free description.
// "Applica e chiudi" writes the slots back into the card, whose save stores them.
class TfrmAllegaCartella : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAllegaCartella(QWidget* parent = nullptr);
    ~TfrmAllegaCartella() override;

    // A new attachment window on the slots of `card`, run modally and destroyed.
    static void apri(QWidget* card);

private:
    struct Slot
    {
        QLineEdit* txtFile;
        QLineEdit* txtDesc;
        Picture* imgCancella;
        QPushButton* btnSfoglia;
        QPushButton* btnApri;
    };

    QWidget* cardLabel(const QString& name) const;

    void btnSfogliaClick(const Slot& slot);
    void btnApriClick(const Slot& slot);
    void imgCancellaClick(const Slot& slot);
    void txtFileChange(const Slot& slot);
    void btnApplicaClick();

    std::unique_ptr<Ui::TfrmAllegaCartella> m_ui;
    QPointer<QWidget> m_card;
    std::array<Slot, 3> m_slots;
};
