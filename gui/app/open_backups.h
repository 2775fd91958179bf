#pragma once
// Program, Open Backups Folder: the folder where a write keeps what each radio held before,
// made when it is still missing and handed to the desktop's file manager.

class QWidget;

namespace rk {

void OpenBackupsFolder(QWidget* parent);

}  // namespace rk
