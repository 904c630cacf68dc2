<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>CommandDesktopBackground</name>
    <message>
        <source>%1 in settings.ini cannot be run: %2</source>
        <translation>settings.ini 中的 %1 無法執行：%2</translation>
    </message>
    <message>
        <source>a copy of %1 could not be written</source>
        <translation>無法寫入 %1 的副本</translation>
    </message>
    <message>
        <source>the wallpaper command of %1 (%2) could not be run, or did not finish within %3 seconds</source>
        <translation>%1 的桌布指令（%2）無法執行，或未在 %3 秒內完成</translation>
    </message>
    <message>
        <source>the wallpaper command of %1 (%2) failed with status %3%4</source>
        <translation>%1 的桌布指令（%2）失敗，狀態碼 %3%4</translation>
    </message>
    <message>
        <source>the command is longer than %1 characters</source>
        <translation>指令超過 %1 個字元</translation>
    </message>
    <message>
        <source>the command ends with a backslash</source>
        <translation>指令以反斜線結尾</translation>
    </message>
    <message>
        <source>the command holds %</source>
        <translation>指令中含有 %</translation>
    </message>
    <message>
        <source>, which is not %f or %%</source>
        <translation>，它不是 %f 或 %%</translation>
    </message>
    <message>
        <source>the command has a double quote that is not closed</source>
        <translation>指令中有未閉合的雙引號</translation>
    </message>
    <message>
        <source>the command is empty</source>
        <translation>指令是空的</translation>
    </message>
    <message>
        <source>the command has no %f for the picture file</source>
        <translation>指令中沒有代表圖片檔案的 %f</translation>
    </message>
</context>
<context>
    <name>Composer</name>
    <message>
        <source>the picture list is empty</source>
        <translation>圖片清單是空的</translation>
    </message>
    <message>
        <source>the picture list entry has no file path</source>
        <translation>圖片清單中的這一項沒有檔案路徑</translation>
    </message>
    <message>
        <source>the desktop shows no web pages, so the Flash movie %1 cannot be the wallpaper</source>
        <translation>桌面不顯示網頁，因此 Flash 動畫 %1 無法作為桌布</translation>
    </message>
    <message>
        <source>there is not enough memory for a %1x%2 wallpaper</source>
        <translation>記憶體不足，無法產生 %1x%2 的桌布</translation>
    </message>
    <message>
        <source>the desktop did not take the new wallpaper</source>
        <translation>桌面沒有接受新桌布</translation>
    </message>
</context>
<context>
    <name>DesktopBackground</name>
    <message>
        <source>this Wayland desktop offers no way to set the wallpaper that morvane knows (it is neither sway nor a compositor swaybg can draw on); set %1 in the [General Options] section of settings.ini to a command that sets it, %f standing for the picture file (for example: %1=swww img %f)</source>
        <translation>此 Wayland 桌面沒有 morvane 支援的設定桌布方式（它既不是 sway，也不是 swaybg 可以繪製的合成器）；請在 settings.ini 的 [General Options] 區段中將 %1 設為設定桌布的指令，%f 代表圖片檔案（例如：%1=swww img %f）</translation>
    </message>
</context>
<context>
    <name>GlobalShortcutsPortal</name>
    <message>
        <source>there is no session bus</source>
        <translation>沒有工作階段匯流排</translation>
    </message>
    <message>
        <source>the desktop&apos;s shortcut service did not answer: %1</source>
        <translation>桌面的快速鍵服務沒有回應：%1</translation>
    </message>
    <message>
        <source>the desktop&apos;s shortcut service refused (answer %1)</source>
        <translation>桌面的快速鍵服務拒絕了要求（回應 %1）</translation>
    </message>
    <message>
        <source>the desktop&apos;s shortcut service gave no session</source>
        <translation>桌面的快速鍵服務沒有提供工作階段</translation>
    </message>
</context>
<context>
    <name>GnomeShortcut</name>
    <message>
        <source>gsettings could not be run</source>
        <translation>無法執行 gsettings</translation>
    </message>
    <message>
        <source>gsettings failed (exit status %1)</source>
        <translation>gsettings 執行失敗（結束狀態 %1）</translation>
    </message>
    <message>
        <source>the list of custom shortcuts could not be read: %1</source>
        <translation>無法讀取自訂快速鍵清單：%1</translation>
    </message>
</context>
<context>
    <name>IniDocument</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>無法寫入 %1</translation>
    </message>
    <message>
        <source>Unable to read %1</source>
        <translation>無法讀取 %1</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>無法寫入 %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>No picture (0/0)</source>
        <translation>沒有圖片 (0/0)</translation>
    </message>
</context>
<context>
    <name>PictureError</name>
    <message>
        <source>the picture is empty</source>
        <translation>圖片是空的</translation>
    </message>
    <message>
        <source>the picture is too large for a BMP file</source>
        <translation>圖片太大，無法儲存為 BMP 檔案</translation>
    </message>
    <message>
        <source>not a valid HEIC file (%1)</source>
        <translation>不是有效的 HEIC 檔案（%1）</translation>
    </message>
    <message>
        <source>the picture is assembled too deeply (more than %1 levels)</source>
        <translation>圖片的組合層次太深（超過 %1 層）</translation>
    </message>
    <message>
        <source>not a valid HEIC file (a part of the picture is missing)</source>
        <translation>不是有效的 HEIC 檔案（圖片缺少一部分）</translation>
    </message>
    <message>
        <source>the picture decodes the same parts over and over (%1 pixels from %2 pixels of coded parts)</source>
        <translation>圖片反覆解碼相同的部分（由 %2 像素的編碼部分得到 %1 像素）</translation>
    </message>
    <message>
        <source>the picture is made of too many parts (more than %1)</source>
        <translation>圖片由太多部分組成（超過 %1 個）</translation>
    </message>
    <message>
        <source>the picture&apos;s parts are too large together (more than %1 pixels to decode)</source>
        <translation>圖片各部分合計太大（需要解碼超過 %1 像素）</translation>
    </message>
    <message>
        <source>there is not enough memory for the picture</source>
        <translation>記憶體不足，無法處理圖片</translation>
    </message>
    <message>
        <source>the picture has no pixels (%1x%2)</source>
        <translation>圖片沒有像素（%1x%2）</translation>
    </message>
    <message>
        <source>the picture is too large (%1x%2 pixels, at most %3)</source>
        <translation>圖片太大（%1x%2 像素，最多 %3）</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>檔案是空的</translation>
    </message>
    <message>
        <source>the file is too large (%1 bytes)</source>
        <translation>檔案太大（%1 位元組）</translation>
    </message>
    <message>
        <source>the file is too large</source>
        <translation>檔案太大</translation>
    </message>
    <message>
        <source>the data is not a picture of a known kind</source>
        <translation>資料不是已知類型的圖片</translation>
    </message>
    <message>
        <source>Cannot load picture &quot;%1&quot;: %2</source>
        <translation>無法載入圖片「%1」：%2</translation>
    </message>
    <message>
        <source>Unable to write %1: %2</source>
        <translation>無法寫入 %1：%2</translation>
    </message>
</context>
<context>
    <name>PictureList</name>
    <message>
        <source>the path is longer than %1 bytes, the longest the system opens</source>
        <translation>路徑超過 %1 位元組，即系統能開啟的最大長度</translation>
    </message>
    <message>
        <source>the name is longer than %1 bytes, the longest file name</source>
        <translation>名稱超過 %1 位元組，即檔名的最大長度</translation>
    </message>
    <message>
        <source>the size text is longer than %1 characters</source>
        <translation>尺寸文字超過 %1 個字元</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>第 %1 行：%2</translation>
    </message>
    <message>
        <source>Some entries of %1 are not valid and are left out of the picture list:</source>
        <translation>%1 中有些項目無效，未加入圖片清單：</translation>
    </message>
    <message>
        <source>
(and %1 more)</source>
        <translation>
（另有 %1 項）</translation>
    </message>
    <message>
        <source>File: %1
<byte value="xd"/>is not a valid picture file.</source>
        <translation>檔案：%1
<byte value="xd"/>不是有效的圖片檔案。</translation>
    </message>
    <message>
        <source>1 file is already in the list and was skipped.</source>
        <translation>有 1 個檔案已在清單中，已略過。</translation>
    </message>
    <message>
        <source>%1 files are already in the list and were skipped.</source>
        <translation>有 %1 個檔案已在清單中，已略過。</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>GIF Image</source>
        <translation>GIF 影像</translation>
    </message>
    <message>
        <source>JPEG Image File</source>
        <translation>JPEG 影像檔</translation>
    </message>
    <message>
        <source>Bitmaps</source>
        <translation>點陣圖</translation>
    </message>
    <message>
        <source>PNG Image</source>
        <translation>PNG 影像</translation>
    </message>
    <message>
        <source>WebP Image</source>
        <translation>WebP 影像</translation>
    </message>
    <message>
        <source>AVIF Image</source>
        <translation>AVIF 影像</translation>
    </message>
    <message>
        <source>HEIC Image</source>
        <translation>HEIC 影像</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Flash 動畫</translation>
    </message>
    <message>
        <source>Any File</source>
        <translation>所有檔案</translation>
    </message>
</context>
<context>
    <name>RemoteClient</name>
    <message>
        <source>morvane: the program could not be started
</source>
        <translation>morvane：無法啟動程式
</translation>
    </message>
    <message>
        <source>morvane: the program started for the command ended at once (is there a display?)
</source>
        <translation>morvane：為執行指令而啟動的程式立即結束了（是否有可用的顯示器？）
</translation>
    </message>
    <message>
        <source>morvane: morvane is not running
</source>
        <translation>morvane：morvane 沒有在執行
</translation>
    </message>
</context>
<context>
    <name>Saver</name>
    <message>
        <source>%1 needs an X11 window that can be seen, and this is a Wayland session, where X11 windows (Xwayland&apos;s included) are not the desktop you see; use /S, which runs full screen</source>
        <translation>%1 需要一個看得見的 X11 視窗，而這是 Wayland 工作階段，其中的 X11 視窗（包括 Xwayland 的）並不是你看到的桌面；請使用 /S，它以全螢幕方式執行</translation>
    </message>
    <message>
        <source>no root window to draw in (is there an X server? DISPLAY names none that answers)</source>
        <translation>沒有可以繪製的根視窗（是否有 X 伺服器？DISPLAY 指向的伺服器沒有回應）</translation>
    </message>
    <message>
        <source>no window %1 to draw in</source>
        <translation>沒有可以繪製的視窗 %1</translation>
    </message>
</context>
<context>
    <name>SaverSettings</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>「%1」不是有效的整數</translation>
    </message>
    <message>
        <source>Can&apos;t find Morvane installed directory, please re-install Morvane.</source>
        <translation>找不到 Morvane 的安裝目錄，請重新安裝 Morvane。</translation>
    </message>
</context>
<context>
    <name>SaverSettingsDialog</name>
    <message>
        <source>All (*.jpg *.jpeg *.bmp);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmaps (*.bmp)</source>
        <translation>全部 (*.jpg *.jpeg *.bmp);;JPEG 影像檔 (*.jpg);;JPEG 影像檔 (*.jpeg);;點陣圖 (*.bmp)</translation>
    </message>
    <message>
        <source>Morvane Settings</source>
        <translation>Morvane 設定</translation>
    </message>
    <message>
        <source>Transition</source>
        <translation>轉場效果</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>版面配置</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>圖片</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設值</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>樣式：</translation>
    </message>
    <message>
        <source> Auto Style Change </source>
        <translation> 自動更換樣式 </translation>
    </message>
    <message>
        <source>Sequential</source>
        <translation>依序</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>隨機</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>停用</translation>
    </message>
    <message>
        <source> Progress Control </source>
        <translation> 進度控制 </translation>
    </message>
    <message>
        <source>Step (%):</source>
        <translation>步進 (%)：</translation>
    </message>
    <message>
        <source>Interval (ms):</source>
        <translation>間隔（毫秒）：</translation>
    </message>
    <message>
        <source>Preserve exact timing</source>
        <translation>保持精確計時</translation>
    </message>
    <message>
        <source>Use separate threads</source>
        <translation>使用獨立的執行緒</translation>
    </message>
    <message>
        <source> Image Placement </source>
        <translation> 圖片位置 </translation>
    </message>
    <message>
        <source>Center</source>
        <translation>置中</translation>
    </message>
    <message>
        <source>Stretch / Shrink</source>
        <translation>延展 / 縮小</translation>
    </message>
    <message>
        <source>Preserve aspect ratio</source>
        <translation>保持長寬比</translation>
    </message>
    <message>
        <source> Background </source>
        <translation> 背景 </translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>方式：</translation>
    </message>
    <message>
        <source>None</source>
        <translation>無</translation>
    </message>
    <message>
        <source>Tile</source>
        <translation>並排</translation>
    </message>
    <message>
        <source>Stretch</source>
        <translation>延展</translation>
    </message>
    <message>
        <source>Change Background...</source>
        <translation>變更背景…</translation>
    </message>
    <message>
        <source> Frame </source>
        <translation> 邊框 </translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>寬度：</translation>
    </message>
    <message>
        <source>Change Color...</source>
        <translation>變更顏色…</translation>
    </message>
    <message>
        <source>Use Morvane images</source>
        <translation>使用 Morvane 的圖片</translation>
    </message>
    <message>
        <source>Choose a directory</source>
        <translation>選擇一個目錄</translation>
    </message>
    <message>
        <source>Over draw images (same size only)</source>
        <translation>覆蓋繪製圖片（僅限相同尺寸）</translation>
    </message>
    <message>
        <source>Display Interval:</source>
        <translation>顯示間隔：</translation>
    </message>
    <message>
        <source>Select folder of images for slide show:</source>
        <translation>選擇投影片播放的圖片資料夾：</translation>
    </message>
    <message>
        <source>Select Background Image</source>
        <translation>選擇背景圖片</translation>
    </message>
    <message>
        <source>(no picture)</source>
        <translation>（無圖片）</translation>
    </message>
    <message>
        <source>[ %1 Seconds ]</source>
        <translation>[ %1 秒 ]</translation>
    </message>
</context>
<context>
    <name>ShowShortcut</name>
    <message>
        <source>Ctrl+Alt+F is not available on this desktop: under Wayland no program can take a key.</source>
        <translation>此桌面無法使用 Ctrl+Alt+F：在 Wayland 下，任何程式都不能佔用按鍵。</translation>
    </message>
    <message>
        <source>Ctrl+Alt+F is active on this X11 display.</source>
        <translation>Ctrl+Alt+F 已在此 X11 顯示器上生效。</translation>
    </message>
    <message>
        <source>Ctrl+Alt+F is not active: there is no X11 display to take it on.</source>
        <translation>Ctrl+Alt+F 未生效：沒有可以註冊它的 X11 顯示器。</translation>
    </message>
    <message>
        <source>Ctrl+Alt+F is not active: the keyboard layout has no F key.</source>
        <translation>Ctrl+Alt+F 未生效：鍵盤配置中沒有 F 鍵。</translation>
    </message>
    <message>
        <source>Ctrl+Alt+F is not active: another program already uses it.</source>
        <translation>Ctrl+Alt+F 未生效：已有其他程式在使用它。</translation>
    </message>
    <message>
        <source>the desktop did not keep the shortcut</source>
        <translation>桌面沒有保留該快速鍵</translation>
    </message>
    <message>
        <source>Ctrl+Alt+F is not active yet.</source>
        <translation>Ctrl+Alt+F 尚未生效。</translation>
    </message>
    <message>
        <source>Ctrl+Alt+F is active through this desktop&apos;s shortcut (Settings, Keyboard, Custom Shortcuts).</source>
        <translation>Ctrl+Alt+F 已透過此桌面的快速鍵生效（設定 &gt; 鍵盤 &gt; 自訂快速鍵）。</translation>
    </message>
    <message>
        <source> Add the shortcut to this desktop to use it.</source>
        <translation>將快速鍵加入此桌面即可使用。</translation>
    </message>
    <message>
        <source>The shortcut could not be added: %1.</source>
        <translation>無法加入快速鍵：%1。</translation>
    </message>
    <message>
        <source> Add this line to the sway configuration (~/.config/sway/config) and reload it:</source>
        <translation>請將下面這一行加入 sway 設定檔（~/.config/sway/config）並重新載入：</translation>
    </message>
    <message>
        <source> Bind Ctrl+Alt+F to this command in the desktop&apos;s keyboard settings:</source>
        <translation>請在桌面的鍵盤設定中將 Ctrl+Alt+F 綁定到此指令：</translation>
    </message>
    <message>
        <source>Asking the desktop&apos;s shortcut service...</source>
        <translation>正在詢問桌面的快速鍵服務…</translation>
    </message>
    <message>
        <source>Waiting for the desktop to add the shortcut...</source>
        <translation>正在等待桌面加入快速鍵…</translation>
    </message>
    <message>
        <source>Ctrl+Alt+F is active through this desktop&apos;s shortcut.</source>
        <translation>Ctrl+Alt+F 已透過此桌面的快速鍵生效。</translation>
    </message>
    <message>
        <source>Ctrl+Alt+F is active through this desktop&apos;s shortcut (%1).</source>
        <translation>Ctrl+Alt+F 已透過此桌面的快速鍵生效（%1）。</translation>
    </message>
    <message>
        <source>The shortcut cannot be added here: %1. Bind Ctrl+Alt+F to this command in the desktop&apos;s settings:</source>
        <translation>無法在此加入快速鍵：%1。請在桌面設定中將 Ctrl+Alt+F 綁定到此指令：</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>the running copy gave an answer not understood</source>
        <translation>正在執行的程式給出了無法理解的回應</translation>
    </message>
    <message>
        <source>not a command</source>
        <translation>不是指令</translation>
    </message>
    <message>
        <source>no commands are taken</source>
        <translation>不接受指令</translation>
    </message>
    <message>
        <source>the running copy did not take the command</source>
        <translation>正在執行的程式沒有接受該指令</translation>
    </message>
    <message>
        <source>the running copy did not answer</source>
        <translation>正在執行的程式沒有回應</translation>
    </message>
</context>
<context>
    <name>SlideshowWindow</name>
    <message>
        <source>Morvane Screen Saver</source>
        <translation>Morvane 螢幕保護程式</translation>
    </message>
</context>
<context>
    <name>Summary</name>
    <message>
        <source>No picture is selected</source>
        <translation>未選擇圖片</translation>
    </message>
    <message>
        <source>Only one picture is selected</source>
        <translation>只選擇了一張圖片</translation>
    </message>
    <message>
        <source>Totally %1 pictures are selected</source>
        <translation>共選擇了 %1 張圖片</translation>
    </message>
    <message>
        <source>Rotates at every startup</source>
        <translation>每次啟動時更換</translation>
    </message>
    <message>
        <source>Rotates at every %1 minutes</source>
        <translation>每 %1 分鐘更換一次</translation>
    </message>
    <message>
        <source>Displays calendar</source>
        <translation>顯示日曆</translation>
    </message>
    <message>
        <source>Doesn&apos;t display calendar</source>
        <translation>不顯示日曆</translation>
    </message>
    <message>
        <source>Displays daily notice</source>
        <translation>顯示每日提醒</translation>
    </message>
    <message>
        <source>Doesn&apos;t display daily notice</source>
        <translation>不顯示每日提醒</translation>
    </message>
    <message>
        <source>Rotates after %1 seconds</source>
        <translation>每 %1 秒切換一次</translation>
    </message>
    <message>
        <source>Random uses transition effects</source>
        <translation>隨機使用轉場效果</translation>
    </message>
    <message>
        <source>Uses transition effects in turn</source>
        <translation>依序使用轉場效果</translation>
    </message>
    <message>
        <source>Uses specified transition effect</source>
        <translation>使用指定的轉場效果</translation>
    </message>
    <message>
        <source>Exits after startup</source>
        <translation>啟動後結束</translation>
    </message>
    <message>
        <source>Doesn&apos;t exit after startup</source>
        <translation>啟動後不結束</translation>
    </message>
</context>
<context>
    <name>SwayDesktopBackground</name>
    <message>
        <source>swaymsg could not ask sway for its outputs (is swaymsg installed, and SWAYSOCK the socket of the running sway?)</source>
        <translation>swaymsg 無法向 sway 查詢輸出（是否已安裝 swaymsg，SWAYSOCK 是否指向正在執行的 sway 的通訊端？）</translation>
    </message>
    <message>
        <source>sway&apos;s list of outputs could not be read</source>
        <translation>無法讀取 sway 的輸出清單</translation>
    </message>
    <message>
        <source>sway has no active output</source>
        <translation>sway 沒有作用中的輸出</translation>
    </message>
    <message>
        <source>sway cannot be given the wallpaper file %1 safely: its path holds characters sway&apos;s commands interpret; choose a folder without them</source>
        <translation>無法安全地將桌布檔案 %1 交給 sway：其路徑中含有 sway 指令會解讀的字元；請選擇不含這些字元的資料夾</translation>
    </message>
    <message>
        <source>sway&apos;s output name %1 cannot be passed on safely</source>
        <translation>無法安全地傳遞 sway 的輸出名稱 %1</translation>
    </message>
    <message>
        <source>a copy of %1 could not be written</source>
        <translation>無法寫入 %1 的副本</translation>
    </message>
    <message>
        <source>sway refused the wallpaper of output %1%2</source>
        <translation>sway 拒絕了輸出 %1 的桌布%2</translation>
    </message>
    <message>
        <source>the monitors&apos; wallpaper files were not written</source>
        <translation>各螢幕的桌布檔案沒有寫入</translation>
    </message>
    <message>
        <source>the monitor %1 is not one of sway&apos;s outputs (%2)</source>
        <translation>螢幕 %1 不是 sway 的輸出之一（%2）</translation>
    </message>
    <message>
        <source>without a name</source>
        <translation>無名稱</translation>
    </message>
</context>
<context>
    <name>SwaybgDesktopBackground</name>
    <message>
        <source>swaybg, which draws the wallpaper on this desktop, is not installed; install it, or set %1 in settings.ini</source>
        <translation>此桌面用 swaybg 繪製桌布，但它沒有安裝；請安裝它，或在 settings.ini 中設定 %1</translation>
    </message>
    <message>
        <source>swaybg could not be started</source>
        <translation>無法啟動 swaybg</translation>
    </message>
    <message>
        <source>swaybg ended at once: the compositor may not let it draw the background; set %1 in settings.ini to a command that does</source>
        <translation>swaybg 立即結束了：合成器可能不允許它繪製背景；請在 settings.ini 中將 %1 設為可以設定背景的指令</translation>
    </message>
    <message>
        <source>%1 could not be written</source>
        <translation>無法寫入 %1</translation>
    </message>
    <message>
        <source>the monitors&apos; wallpaper files were not written</source>
        <translation>各螢幕的桌布檔案沒有寫入</translation>
    </message>
    <message>
        <source>a monitor has no output name to give swaybg</source>
        <translation>有一個螢幕沒有可交給 swaybg 的輸出名稱</translation>
    </message>
    <message>
        <source>there is no monitor</source>
        <translation>沒有螢幕</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>the file does not exist</source>
        <translation>檔案不存在</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>這是一個資料夾</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>這不是一般檔案</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>無法開啟檔案「%1」。%2</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; is too large.</source>
        <translation>檔案「%1」太大。</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>無法寫入檔案「%1」。%2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;.</source>
        <translation>無法寫入檔案「%1」。</translation>
    </message>
</context>
<context>
    <name>TransitionStyles</name>
    <message>
        <source>Expand from right</source>
        <translation>從右展開</translation>
    </message>
    <message>
        <source>Expand from left</source>
        <translation>從左展開</translation>
    </message>
    <message>
        <source>Slide in from right</source>
        <translation>從右滑入</translation>
    </message>
    <message>
        <source>Slide in from left</source>
        <translation>從左滑入</translation>
    </message>
    <message>
        <source>Reveal from left</source>
        <translation>從左揭開</translation>
    </message>
    <message>
        <source>Reveal from right</source>
        <translation>從右揭開</translation>
    </message>
    <message>
        <source>Reveal from top</source>
        <translation>從上揭開</translation>
    </message>
    <message>
        <source>Reveal from bottom</source>
        <translation>從下揭開</translation>
    </message>
    <message>
        <source>Reveal from top-left</source>
        <translation>從左上揭開</translation>
    </message>
    <message>
        <source>Reveal from top-right</source>
        <translation>從右上揭開</translation>
    </message>
    <message>
        <source>Reveal from bottom-left</source>
        <translation>從左下揭開</translation>
    </message>
    <message>
        <source>Reveal from bottom-right</source>
        <translation>從右下揭開</translation>
    </message>
    <message>
        <source>Slide in from top</source>
        <translation>從上滑入</translation>
    </message>
    <message>
        <source>Slide in from bottom</source>
        <translation>從下滑入</translation>
    </message>
    <message>
        <source>Slide in from top-left</source>
        <translation>從左上滑入</translation>
    </message>
    <message>
        <source>Slide in from top-right</source>
        <translation>從右上滑入</translation>
    </message>
    <message>
        <source>Slide in from bottom-left</source>
        <translation>從左下滑入</translation>
    </message>
    <message>
        <source>Slide in from bottom-right</source>
        <translation>從右下滑入</translation>
    </message>
    <message>
        <source>Expand from top</source>
        <translation>從上展開</translation>
    </message>
    <message>
        <source>Expand from bottom</source>
        <translation>從下展開</translation>
    </message>
    <message>
        <source>Expand horizontally from center</source>
        <translation>從中央水平展開</translation>
    </message>
    <message>
        <source>Expand vertically from center</source>
        <translation>從中央垂直展開</translation>
    </message>
    <message>
        <source>Push from left</source>
        <translation>從左推入</translation>
    </message>
    <message>
        <source>Push from right</source>
        <translation>從右推入</translation>
    </message>
    <message>
        <source>Push from top</source>
        <translation>從上推入</translation>
    </message>
    <message>
        <source>Push from bottom</source>
        <translation>從下推入</translation>
    </message>
    <message>
        <source>Squeeze from left</source>
        <translation>從左擠壓</translation>
    </message>
    <message>
        <source>Squeeze from right</source>
        <translation>從右擠壓</translation>
    </message>
    <message>
        <source>Squeeze from top</source>
        <translation>從上擠壓</translation>
    </message>
    <message>
        <source>Squeeze from bottom</source>
        <translation>從下擠壓</translation>
    </message>
    <message>
        <source>Wipe from left</source>
        <translation>從左擦除</translation>
    </message>
    <message>
        <source>Wipe from right</source>
        <translation>從右擦除</translation>
    </message>
    <message>
        <source>Wipe from top</source>
        <translation>從上擦除</translation>
    </message>
    <message>
        <source>Wipe from bottom</source>
        <translation>從下擦除</translation>
    </message>
    <message>
        <source>Wipe from top-left</source>
        <translation>從左上擦除</translation>
    </message>
    <message>
        <source>Wipe from top-right</source>
        <translation>從右上擦除</translation>
    </message>
    <message>
        <source>Wipe from bottom-left</source>
        <translation>從左下擦除</translation>
    </message>
    <message>
        <source>Wipe from bottom-right</source>
        <translation>從右下擦除</translation>
    </message>
    <message>
        <source>Soft wipe from left</source>
        <translation>從左柔和擦除</translation>
    </message>
    <message>
        <source>Soft wipe from right</source>
        <translation>從右柔和擦除</translation>
    </message>
    <message>
        <source>Soft wipe from top</source>
        <translation>從上柔和擦除</translation>
    </message>
    <message>
        <source>Soft wipe from bottom</source>
        <translation>從下柔和擦除</translation>
    </message>
    <message>
        <source>Soft wipe from top-left</source>
        <translation>從左上柔和擦除</translation>
    </message>
    <message>
        <source>Soft wipe from top-right</source>
        <translation>從右上柔和擦除</translation>
    </message>
    <message>
        <source>Soft wipe from bottom-left</source>
        <translation>從左下柔和擦除</translation>
    </message>
    <message>
        <source>Soft wipe from bottom-right</source>
        <translation>從右下柔和擦除</translation>
    </message>
    <message>
        <source>Wavy wipe from left</source>
        <translation>從左波浪擦除</translation>
    </message>
    <message>
        <source>Wavy wipe from top</source>
        <translation>從上波浪擦除</translation>
    </message>
    <message>
        <source>Jagged wipe from left</source>
        <translation>從左鋸齒擦除</translation>
    </message>
    <message>
        <source>Jagged wipe from top</source>
        <translation>從上鋸齒擦除</translation>
    </message>
    <message>
        <source>Split out horizontally</source>
        <translation>水平向外分割</translation>
    </message>
    <message>
        <source>Split in horizontally</source>
        <translation>水平向內分割</translation>
    </message>
    <message>
        <source>Split out vertically</source>
        <translation>垂直向外分割</translation>
    </message>
    <message>
        <source>Split in vertically</source>
        <translation>垂直向內分割</translation>
    </message>
    <message>
        <source>Box out</source>
        <translation>盒狀展開</translation>
    </message>
    <message>
        <source>Box in</source>
        <translation>盒狀收縮</translation>
    </message>
    <message>
        <source>Box from top-left</source>
        <translation>從左上盒狀展開</translation>
    </message>
    <message>
        <source>Box from top-right</source>
        <translation>從右上盒狀展開</translation>
    </message>
    <message>
        <source>Box from bottom-left</source>
        <translation>從左下盒狀展開</translation>
    </message>
    <message>
        <source>Box from bottom-right</source>
        <translation>從右下盒狀展開</translation>
    </message>
    <message>
        <source>Cross out</source>
        <translation>十字展開</translation>
    </message>
    <message>
        <source>Cross in</source>
        <translation>十字收縮</translation>
    </message>
    <message>
        <source>Diagonal cross out</source>
        <translation>斜十字展開</translation>
    </message>
    <message>
        <source>Diagonal cross in</source>
        <translation>斜十字收縮</translation>
    </message>
    <message>
        <source>Blinds down</source>
        <translation>百葉窗向下</translation>
    </message>
    <message>
        <source>Blinds up</source>
        <translation>百葉窗向上</translation>
    </message>
    <message>
        <source>Blinds right</source>
        <translation>百葉窗向右</translation>
    </message>
    <message>
        <source>Blinds left</source>
        <translation>百葉窗向左</translation>
    </message>
    <message>
        <source>Wide blinds down</source>
        <translation>寬百葉窗向下</translation>
    </message>
    <message>
        <source>Wide blinds right</source>
        <translation>寬百葉窗向右</translation>
    </message>
    <message>
        <source>Diagonal blinds down-right</source>
        <translation>斜百葉窗向右下</translation>
    </message>
    <message>
        <source>Diagonal blinds down-left</source>
        <translation>斜百葉窗向左下</translation>
    </message>
    <message>
        <source>Horizontal comb</source>
        <translation>水平梳狀</translation>
    </message>
    <message>
        <source>Vertical comb</source>
        <translation>垂直梳狀</translation>
    </message>
    <message>
        <source>Fine horizontal comb</source>
        <translation>細密水平梳狀</translation>
    </message>
    <message>
        <source>Fine vertical comb</source>
        <translation>細密垂直梳狀</translation>
    </message>
    <message>
        <source>Checkerboard across</source>
        <translation>棋盤格橫向</translation>
    </message>
    <message>
        <source>Checkerboard down</source>
        <translation>棋盤格縱向</translation>
    </message>
    <message>
        <source>Large checkerboard across</source>
        <translation>大棋盤格橫向</translation>
    </message>
    <message>
        <source>Large checkerboard down</source>
        <translation>大棋盤格縱向</translation>
    </message>
    <message>
        <source>Random blocks (small)</source>
        <translation>隨機方塊（小）</translation>
    </message>
    <message>
        <source>Random blocks (medium)</source>
        <translation>隨機方塊（中）</translation>
    </message>
    <message>
        <source>Random blocks (large)</source>
        <translation>隨機方塊（大）</translation>
    </message>
    <message>
        <source>Blocks spiral in</source>
        <translation>方塊螺旋向內</translation>
    </message>
    <message>
        <source>Blocks spiral out</source>
        <translation>方塊螺旋向外</translation>
    </message>
    <message>
        <source>Blocks snake across</source>
        <translation>方塊蛇形橫向</translation>
    </message>
    <message>
        <source>Blocks snake down</source>
        <translation>方塊蛇形縱向</translation>
    </message>
    <message>
        <source>Blocks diagonal from top-left</source>
        <translation>從左上方塊斜向展開</translation>
    </message>
    <message>
        <source>Blocks diagonal from bottom-right</source>
        <translation>從右下方塊斜向展開</translation>
    </message>
    <message>
        <source>Blocks row by row</source>
        <translation>方塊逐列</translation>
    </message>
    <message>
        <source>Blocks column by column</source>
        <translation>方塊逐欄</translation>
    </message>
    <message>
        <source>Random horizontal lines</source>
        <translation>隨機水平線條</translation>
    </message>
    <message>
        <source>Random vertical lines</source>
        <translation>隨機垂直線條</translation>
    </message>
    <message>
        <source>Random horizontal bars</source>
        <translation>隨機水平條紋</translation>
    </message>
    <message>
        <source>Random vertical bars</source>
        <translation>隨機垂直條紋</translation>
    </message>
    <message>
        <source>Dissolve</source>
        <translation>溶解</translation>
    </message>
    <message>
        <source>Coarse dissolve</source>
        <translation>粗粒溶解</translation>
    </message>
    <message>
        <source>Soft dissolve</source>
        <translation>柔和溶解</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>淡入淡出</translation>
    </message>
    <message>
        <source>Fade through black</source>
        <translation>經黑色淡入淡出</translation>
    </message>
    <message>
        <source>Fade through white</source>
        <translation>經白色淡入淡出</translation>
    </message>
    <message>
        <source>Circle out</source>
        <translation>圓形展開</translation>
    </message>
    <message>
        <source>Circle in</source>
        <translation>圓形收縮</translation>
    </message>
    <message>
        <source>Circle from top-left</source>
        <translation>從左上圓形展開</translation>
    </message>
    <message>
        <source>Circle from top-right</source>
        <translation>從右上圓形展開</translation>
    </message>
    <message>
        <source>Circle from bottom-left</source>
        <translation>從左下圓形展開</translation>
    </message>
    <message>
        <source>Circle from bottom-right</source>
        <translation>從右下圓形展開</translation>
    </message>
    <message>
        <source>Circle from top</source>
        <translation>從上圓形展開</translation>
    </message>
    <message>
        <source>Circle from bottom</source>
        <translation>從下圓形展開</translation>
    </message>
    <message>
        <source>Soft circle out</source>
        <translation>柔和圓形展開</translation>
    </message>
    <message>
        <source>Soft circle in</source>
        <translation>柔和圓形收縮</translation>
    </message>
    <message>
        <source>Ellipse out</source>
        <translation>橢圓展開</translation>
    </message>
    <message>
        <source>Ellipse in</source>
        <translation>橢圓收縮</translation>
    </message>
    <message>
        <source>Circles</source>
        <translation>多個圓形</translation>
    </message>
    <message>
        <source>Rings</source>
        <translation>圓環</translation>
    </message>
    <message>
        <source>Diamond out</source>
        <translation>菱形展開</translation>
    </message>
    <message>
        <source>Diamond in</source>
        <translation>菱形收縮</translation>
    </message>
    <message>
        <source>Diamonds out</source>
        <translation>多個菱形展開</translation>
    </message>
    <message>
        <source>Diamonds in</source>
        <translation>多個菱形收縮</translation>
    </message>
    <message>
        <source>Star out</source>
        <translation>星形展開</translation>
    </message>
    <message>
        <source>Star in</source>
        <translation>星形收縮</translation>
    </message>
    <message>
        <source>Triangle up</source>
        <translation>三角形向上</translation>
    </message>
    <message>
        <source>Triangle down</source>
        <translation>三角形向下</translation>
    </message>
    <message>
        <source>Hexagon out</source>
        <translation>六邊形展開</translation>
    </message>
    <message>
        <source>Hexagon in</source>
        <translation>六邊形收縮</translation>
    </message>
    <message>
        <source>Clockwise from 12 o&apos;clock</source>
        <translation>從 12 點鐘方向順時針</translation>
    </message>
    <message>
        <source>Clockwise from 3 o&apos;clock</source>
        <translation>從 3 點鐘方向順時針</translation>
    </message>
    <message>
        <source>Clockwise from 6 o&apos;clock</source>
        <translation>從 6 點鐘方向順時針</translation>
    </message>
    <message>
        <source>Clockwise from 9 o&apos;clock</source>
        <translation>從 9 點鐘方向順時針</translation>
    </message>
    <message>
        <source>Anticlockwise from 12 o&apos;clock</source>
        <translation>從 12 點鐘方向逆時針</translation>
    </message>
    <message>
        <source>Anticlockwise from 3 o&apos;clock</source>
        <translation>從 3 點鐘方向逆時針</translation>
    </message>
    <message>
        <source>Anticlockwise from 6 o&apos;clock</source>
        <translation>從 6 點鐘方向逆時針</translation>
    </message>
    <message>
        <source>Anticlockwise from 9 o&apos;clock</source>
        <translation>從 9 點鐘方向逆時針</translation>
    </message>
    <message>
        <source>Fan from top</source>
        <translation>從上扇形展開</translation>
    </message>
    <message>
        <source>Fan from bottom</source>
        <translation>從下扇形展開</translation>
    </message>
    <message>
        <source>Fan from left</source>
        <translation>從左扇形展開</translation>
    </message>
    <message>
        <source>Fan from right</source>
        <translation>從右扇形展開</translation>
    </message>
    <message>
        <source>Pinwheel (4 blades)</source>
        <translation>風車（4 葉）</translation>
    </message>
    <message>
        <source>Pinwheel (8 blades)</source>
        <translation>風車（8 葉）</translation>
    </message>
    <message>
        <source>Corner clock from top-left</source>
        <translation>從左上角鐘形展開</translation>
    </message>
    <message>
        <source>Corner clock from bottom-right</source>
        <translation>從右下角鐘形展開</translation>
    </message>
    <message>
        <source>Spiral</source>
        <translation>螺旋</translation>
    </message>
    <message>
        <source>Zoom in from center</source>
        <translation>從中央放大</translation>
    </message>
    <message>
        <source>Zoom in from top-left</source>
        <translation>從左上放大</translation>
    </message>
    <message>
        <source>Zoom in from top-right</source>
        <translation>從右上放大</translation>
    </message>
    <message>
        <source>Zoom in from bottom-left</source>
        <translation>從左下放大</translation>
    </message>
    <message>
        <source>Zoom in from bottom-right</source>
        <translation>從右下放大</translation>
    </message>
    <message>
        <source>Zoom out to center</source>
        <translation>向中央縮小</translation>
    </message>
    <message>
        <source>Zoom out to top-left</source>
        <translation>向左上縮小</translation>
    </message>
    <message>
        <source>Zoom out to top-right</source>
        <translation>向右上縮小</translation>
    </message>
    <message>
        <source>Zoom out to bottom-left</source>
        <translation>向左下縮小</translation>
    </message>
    <message>
        <source>Zoom out to bottom-right</source>
        <translation>向右下縮小</translation>
    </message>
    <message>
        <source>Zoom and fade</source>
        <translation>縮放並淡化</translation>
    </message>
    <message>
        <source>Spin in clockwise</source>
        <translation>順時針旋入</translation>
    </message>
    <message>
        <source>Spin in anticlockwise</source>
        <translation>逆時針旋入</translation>
    </message>
    <message>
        <source>Spin out clockwise</source>
        <translation>順時針旋出</translation>
    </message>
    <message>
        <source>Spin out anticlockwise</source>
        <translation>逆時針旋出</translation>
    </message>
    <message>
        <source>Flip horizontally</source>
        <translation>水平翻轉</translation>
    </message>
    <message>
        <source>Flip vertically</source>
        <translation>垂直翻轉</translation>
    </message>
    <message>
        <source>Curtain open</source>
        <translation>拉開布幕</translation>
    </message>
    <message>
        <source>Curtain close</source>
        <translation>拉上布幕</translation>
    </message>
    <message>
        <source>Doors open</source>
        <translation>開門</translation>
    </message>
    <message>
        <source>Doors close</source>
        <translation>關門</translation>
    </message>
    <message>
        <source>Strips slide horizontally</source>
        <translation>條帶水平滑動</translation>
    </message>
    <message>
        <source>Strips slide vertically</source>
        <translation>條帶垂直滑動</translation>
    </message>
    <message>
        <source>Staggered strips from left</source>
        <translation>從左交錯條帶</translation>
    </message>
    <message>
        <source>Staggered strips from top</source>
        <translation>從上交錯條帶</translation>
    </message>
    <message>
        <source>Shutter horizontally</source>
        <translation>水平快門</translation>
    </message>
    <message>
        <source>Shutter vertically</source>
        <translation>垂直快門</translation>
    </message>
    <message>
        <source>Wave slide from right</source>
        <translation>從右波浪滑入</translation>
    </message>
    <message>
        <source>Pixelate</source>
        <translation>像素化</translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>Usage: Morvane.SCR [/S | /C | /P WINDOW | -window-id WINDOW | -root]
The screen saver: shows the wallpaper manager&apos;s pictures full screen with transitions.

  /S                    the slideshow
  /C, no argument       the settings dialog
  /P WINDOW             a still picture in the X11 window WINDOW (a preview box)
  -window-id WINDOW     the slideshow inside WINDOW (decimal, or hexadecimal after 0x)
  -root                 the slideshow on the desktop&apos;s (virtual) root window
  XSCREENSAVER_WINDOW   in the environment: the slideshow inside that window
  -h, --help            print this help and exit
  -V, --version         print the version and exit

/P, -window-id, -root and XSCREENSAVER_WINDOW need an X11 desktop: in a Wayland session
(Xwayland included) they end with status 1. There, start /S when the session is idle,
for example: swayidle -w timeout 300 &apos;Morvane.SCR /S&apos;
</source>
        <translation>用法：Morvane.SCR [/S | /C | /P 視窗 | -window-id 視窗 | -root]
螢幕保護程式：以全螢幕方式搭配轉場效果播放桌布管理程式中的圖片。

  /S                    投影片播放
  /C，不帶引數          設定對話框
  /P 視窗               在 X11 視窗（預覽框）中顯示一張靜態圖片
  -window-id 視窗       在該視窗中播放（十進位，或以 0x 開頭的十六進位）
  -root                 在桌面的（虛擬）根視窗上播放
  XSCREENSAVER_WINDOW   環境變數：在它指定的視窗中播放
  -h, --help            顯示此說明並結束
  -V, --version         顯示版本並結束

/P、-window-id、-root 和 XSCREENSAVER_WINDOW 需要 X11 桌面：在 Wayland 工作階段中
（包括 Xwayland）它們以狀態 1 結束。在 Wayland 下，請在工作階段閒置時啟動 /S，
例如：swayidle -w timeout 300 &apos;Morvane.SCR /S&apos;
</translation>
    </message>
</context>
<context>
    <name>WallpaperFileCheck</name>
    <message>
        <source>the wallpaper file %1 does not exist</source>
        <translation>桌布檔案 %1 不存在</translation>
    </message>
    <message>
        <source>the wallpaper %1 is not a file</source>
        <translation>桌布 %1 不是檔案</translation>
    </message>
</context>
<context>
    <name>WallpaperSettingsDialog</name>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>尺寸</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>位置</translation>
    </message>
</context>
</TS>
