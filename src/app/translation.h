#pragma once

// Qt's own texts (file dialogs, message-box buttons, context menus) in
// Japanese, from the translation Qt installs beside itself. False, and English
// texts, when it is not installed.
bool installQtTranslation();
