/*
 * Undoes and redoes one image change by handing the saved before or after image to the restore
 * callback.
 */
#include "ui/main/image_change_command.h"

#include <utility>

namespace rqm47::ui {

ImageChangeCommand::ImageChangeCommand(const RadioImage& before, const RadioImage& after,
                                       ChangeName name, Restore restore)
    : before_(before), after_(after), name_(std::move(name)), restore_(std::move(restore)) {}

void ImageChangeCommand::undo() {
    restore_(before_);
    done_ = false;
}

void ImageChangeCommand::redo() {
    // done_ starts true, so the redo that push runs does nothing; after an undo, redo restores
    // after_.
    if (done_) {
        return;
    }
    restore_(after_);
    done_ = true;
}

}  // namespace rqm47::ui
