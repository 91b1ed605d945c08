#pragma once

#include "sdk/core/Module.h"

#include <QScrollArea>

#include <memory>

class QVBoxLayout;

/// A scrolling column of pages, each of which collapses at a click on its title.
class IRollupWindow final : public QScrollArea
{
public:
    explicit IRollupWindow(QWidget* parent);

    /// Adds an open page that shows `panel`, below the others, and gives the panel the host's margins.
    void AppendRollup(std::unique_ptr<QWidget> panel, const QString& title);

private:
    QVBoxLayout* pages;
};

/// Makes a hidden dialog from a template of the module; null when there is no such template. Destroying the
/// dialog destroys the controls that it still holds.
std::unique_ptr<QWidget> CreateDialogParamW(HINSTANCE instance, int templateID);
/// The control of that ID, or null.
QWidget* GetDlgItem(const QWidget& dialog, int controlID);
/// Null unless `control` is a rollup window.
IRollupWindow* GetIRollup(QWidget* control);
