# Windows build: filled by the Win32 layer.
