#pragma once

// typloom --picture of a colour JPEG or an RGB PNG file without Qt, when the display font's
// measurement is in the darkness cache: decoded as the window program decodes it and drawn by the
// same steps, so the output is the same to the byte. Anything else (another kind of picture,
// standard input, wrong arguments, a stale or damaged cache, a decoder warning, any message at all)
// returns false having written nothing, and the window program does the whole command as
// before. True when the command ran here; `status` is then its exit status.
bool QuickPicture(int argc, char* argv[], int& status);
