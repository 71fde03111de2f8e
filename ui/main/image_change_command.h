#pragma once

#include <QString>
#include <QUndoCommand>
#include <functional>

#include "model/catalogue.h"
#include "model/radio_image.h"

namespace rqm47::ui {

// What a change of the image is called in the Edit menu: a catalogue text (its mnemonic and
// trailing dots left out when shown) and the value of its %1, if any. Kept as an id so that the
// menu follows the language.
struct ChangeName {
    TextId text{};
    QString argument;
};

// One change of the image made in the window, undone and redone by putting back the whole image
// as it was before or after it (8 KiB each way). The window did the change itself, so the first
// redo, which QUndoStack runs on push, changes nothing.
class ImageChangeCommand : public QUndoCommand {
public:
    using Restore = std::function<void(const RadioImage&)>;

    ImageChangeCommand(const RadioImage& before, const RadioImage& after, ChangeName name,
                       Restore restore);

    void undo() override;
    void redo() override;

    const ChangeName& Name() const { return name_; }

private:
    RadioImage before_;
    RadioImage after_;
    ChangeName name_;
    Restore restore_;
    bool done_ = true;
};

}  // namespace rqm47::ui
