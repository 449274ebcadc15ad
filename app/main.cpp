// tscsim: the window.

#include "Unit1.h"
#include "application.h"
#include "file_picker.h"
#include "main_routine.h"
#include "message_box.h"

int main(int argc, char* argv[])
{
    tsc::TQtMessageBox message_box;
    tsc::TQtFilePicker file_picker;
    tsc::TApplication application(argc, argv, message_box);
    return tsc::MainRoutine(application, [&] { application.CreateForm(tsc::Form1, file_picker); });
}
