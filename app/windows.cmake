# The main window and the secondary windows.
