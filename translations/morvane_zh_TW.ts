<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
    <message>
        <source>Your desktop, a new picture every day.</source>
        <translation>你的桌面，每天一張新圖片。</translation>
    </message>
    <message>
        <source>Please visit our website to download more Linux utilities.</source>
        <translation>歡迎造訪我們的網站，下載更多 Linux 公用程式。</translation>
    </message>
    <message>
        <source>WebSite:</source>
        <translation>網站：</translation>
    </message>
    <message>
        <source>E-mail:</source>
        <translation>電子郵件：</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
</context>
<context>
    <name>CalendarPage</name>
    <message>
        <source>Left-Top</source>
        <translation>左上</translation>
    </message>
    <message>
        <source>Center-Top</source>
        <translation>中上</translation>
    </message>
    <message>
        <source>Right-Top</source>
        <translation>右上</translation>
    </message>
    <message>
        <source>Left-Middle</source>
        <translation>左中</translation>
    </message>
    <message>
        <source>Center-Middle</source>
        <translation>正中</translation>
    </message>
    <message>
        <source>Right-Middle</source>
        <translation>右中</translation>
    </message>
    <message>
        <source>Left-Bottom</source>
        <translation>左下</translation>
    </message>
    <message>
        <source>Center-Bottom</source>
        <translation>中下</translation>
    </message>
    <message>
        <source>Right-Bottom</source>
        <translation>右下</translation>
    </message>
    <message>
        <source>Display calendar on desktop</source>
        <translation>在桌面上顯示日曆</translation>
    </message>
    <message>
        <source>Calendar position: </source>
        <translation>日曆顯示在桌面的</translation>
    </message>
    <message>
        <source>of desktop</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Keep the calendar readable</source>
        <translation>保持日曆清晰易讀</translation>
    </message>
    <message>
        <source>Where the picture gives a text too little contrast, its halo is strengthened; the style&apos;s colours stay.</source>
        <translation>圖片與文字對比不足時加強文字光暈；樣式中的顏色保持不變。</translation>
    </message>
    <message>
        <source>Keep the English calendar header</source>
        <translation>日曆標題保持英文</translation>
    </message>
    <message>
        <source>Calendar Size</source>
        <translation>日曆大小</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>寬度：</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高度：</translation>
    </message>
    <message>
        <source>Calendar Font</source>
        <translation>日曆字型</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>粗體</translation>
    </message>
    <message>
        <source>Year:</source>
        <translation>年份：</translation>
    </message>
    <message>
        <source>Week:</source>
        <translation>星期：</translation>
    </message>
    <message>
        <source>Days:</source>
        <translation>日期：</translation>
    </message>
    <message>
        <source>Font name:</source>
        <translation>字型：</translation>
    </message>
    <message>
        <source>Font size:</source>
        <translation>字級：</translation>
    </message>
    <message>
        <source>Calendar Color</source>
        <translation>日曆顏色</translation>
    </message>
    <message>
        <source>Please enter a valid font size.</source>
        <translation>請輸入有效的字級。</translation>
    </message>
    <message>
        <source>Please enter a valid calendar width.</source>
        <translation>請輸入有效的日曆寬度。</translation>
    </message>
    <message>
        <source>Please enter a valid calendar height.</source>
        <translation>請輸入有效的日曆高度。</translation>
    </message>
    <message>
        <source>Year color:</source>
        <translation>年份顏色：</translation>
    </message>
    <message>
        <source>Week color:</source>
        <translation>星期顏色：</translation>
    </message>
    <message>
        <source>Days color:</source>
        <translation>日期顏色：</translation>
    </message>
    <message>
        <source>Week background color:</source>
        <translation>星期列背景色：</translation>
    </message>
    <message>
        <source>Weekends color:</source>
        <translation>週末顏色：</translation>
    </message>
</context>
<context>
    <name>ColorPanel</name>
    <message>
        <source>Change Color ...</source>
        <translation>變更顏色…</translation>
    </message>
</context>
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
    <name>DesktopActions</name>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>無法啟動%1：%2</translation>
    </message>
    <message>
        <source>The downloader was not found: %1 is missing or cannot be run. Please re-install Morvane.</source>
        <translation>找不到下載器：%1 不存在或無法執行。請重新安裝 Morvane。</translation>
    </message>
    <message>
        <source>The downloader</source>
        <translation>下載器</translation>
    </message>
    <message>
        <source>The screen saver&apos;s settings were not found: neither xscreensaver-settings nor %1 is there. Please re-install Morvane.</source>
        <translation>找不到螢幕保護程式的設定：xscreensaver-settings 和 %1 都不存在。請重新安裝 Morvane。</translation>
    </message>
    <message>
        <source>The screen saver&apos;s settings</source>
        <translation>螢幕保護程式設定</translation>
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
    <message>
        <source>Wallpaper:</source>
        <translation>桌布：</translation>
    </message>
    <message>
        <source>Screensaver:</source>
        <translation>螢幕保護：</translation>
    </message>
    <message>
        <source>First picture</source>
        <translation>第一張圖片</translation>
    </message>
    <message>
        <source>Previous picture</source>
        <translation>上一張圖片</translation>
    </message>
    <message>
        <source>Next picture</source>
        <translation>下一張圖片</translation>
    </message>
    <message>
        <source>Last picture</source>
        <translation>最後一張圖片</translation>
    </message>
    <message>
        <source>Wallpaper</source>
        <translation>桌布</translation>
    </message>
    <message>
        <source>Screensaver</source>
        <translation>螢幕保護</translation>
    </message>
    <message>
        <source>Downloader</source>
        <translation>下載器</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>morvane: the picture list is empty, so the wallpaper stays as it is; add pictures in the Wallpaper window (start morvane without -Q)
</source>
        <translation>morvane：圖片清單是空的，桌布維持不變；請在「桌布」視窗中加入圖片（啟動 morvane 時不要加 -Q）
</translation>
    </message>
    <message>
        <source>the wallpaper was not changed: %1</source>
        <translation>桌布沒有更換：%1</translation>
    </message>
    <message>
        <source>The picture list is empty, so there is no picture to change to.

Do you want to add pictures now?</source>
        <translation>圖片清單是空的，沒有可以更換的圖片。

現在要加入圖片嗎？</translation>
    </message>
    <message>
        <source>unknown command: </source>
        <translation>不明的指令：</translation>
    </message>
    <message>
        <source>morvane is ending</source>
        <translation>morvane 正在結束</translation>
    </message>
    <message>
        <source>the picture list is empty; add pictures in the Wallpaper window</source>
        <translation>圖片清單是空的；請在「桌布」視窗中加入圖片</translation>
    </message>
    <message>
        <source>the wallpaper was not changed to %1%2</source>
        <translation>桌布沒有更換為 %1%2</translation>
    </message>
    <message>
        <source>Open Morvane</source>
        <translation>開啟 Morvane</translation>
    </message>
    <message>
        <source>Change Wallpaper</source>
        <translation>更換桌布</translation>
    </message>
    <message>
        <source>ScreenSaver...</source>
        <translation>螢幕保護程式…</translation>
    </message>
    <message>
        <source>Pictures Downloader...</source>
        <translation>圖片下載器…</translation>
    </message>
    <message>
        <source>General...</source>
        <translation>一般…</translation>
    </message>
    <message>
        <source>Wallpaper...</source>
        <translation>桌布…</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation>首頁</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>關於…</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>結束</translation>
    </message>
    <message>
        <source>Can not find help file, please re-install Morvane!</source>
        <translation>找不到說明檔案，請重新安裝 Morvane！</translation>
    </message>
</context>
<context>
    <name>NoticeOverlay</name>
    <message>
        <source>in 1 day: %1</source>
        <translation>1 天後：%1</translation>
    </message>
    <message>
        <source>in %1 days: %2</source>
        <translation>%1 天後：%2</translation>
    </message>
</context>
<context>
    <name>NoticePage</name>
    <message>
        <source>Display daily notice on desktop</source>
        <translation>在桌面上顯示每日提醒</translation>
    </message>
    <message>
        <source>Notice position: </source>
        <translation>提醒顯示在桌面的</translation>
    </message>
    <message>
        <source>of desktop</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Click a day to add a daily notice</source>
        <translation>按一下某一天即可新增每日提醒</translation>
    </message>
    <message>
        <source>List the notices due in the next</source>
        <translation>同時列出接下來</translation>
    </message>
    <message>
        <source>days (0: none)</source>
        <translation>天內的提醒（0：不列出）</translation>
    </message>
    <message>
        <source>Send the day&apos;s notices to the desktop&apos;s notifications</source>
        <translation>將當天的提醒傳送到桌面通知</translation>
    </message>
    <message>
        <source>Days off and make-up work days:</source>
        <translation>放假和補班日：</translation>
    </message>
    <message>
        <source>None</source>
        <translation>無</translation>
    </message>
    <message>
        <source>China (CN)</source>
        <translation>中國（CN）</translation>
    </message>
    <message>
        <source>No data for this region: nothing is marked.</source>
        <translation>沒有這個地區的資料：不作標記。</translation>
    </message>
    <message>
        <source>Marked for %1; other years are not marked.</source>
        <translation>已標記 %1 年；其他年份不作標記。</translation>
    </message>
</context>
<context>
    <name>NoticeRecurrence</name>
    <message>
        <source>This year has no such leap month: the ordinary month is used.</source>
        <translation>今年沒有這個閏月：改用同數字的平月。</translation>
    </message>
    <message>
        <source>The month has 29 days: its last day is used.</source>
        <translation>這個月只有 29 天：改用當月最後一天。</translation>
    </message>
    <message>
        <source>29 February falls on 28 February in common years.</source>
        <translation>平年沒有 2 月 29 日，改在 2 月 28 日。</translation>
    </message>
</context>
<context>
    <name>NoticeReminder</name>
    <message>
        <source>Notices for %1</source>
        <translation>%1 的提醒</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>General Options</source>
        <translation>一般選項</translation>
    </message>
    <message>
        <source>Start when I log in</source>
        <translation>登入時啟動</translation>
    </message>
    <message>
        <source>Minimize on startup</source>
        <translation>啟動時最小化</translation>
    </message>
    <message>
        <source>Quit Morvane after startup</source>
        <translation>啟動後結束 Morvane</translation>
    </message>
    <message>
        <source>Hide Morvane</source>
        <translation>隱藏 Morvane</translation>
    </message>
    <message>
        <source>A different picture on each monitor</source>
        <translation>每個螢幕顯示不同的圖片</translation>
    </message>
    <message>
        <source>(If checked, you can press Ctrl+Alt+F to show Morvane)</source>
        <translation>（勾選後，可按 Ctrl+Alt+F 顯示 Morvane）</translation>
    </message>
    <message>
        <source>Change wallpaper at every</source>
        <translation>更換桌布的時機</translation>
    </message>
    <message>
        <source>Log-in (Recommended)</source>
        <translation>每次登入（建議）</translation>
    </message>
    <message>
        <source>Morvane startup</source>
        <translation>每次啟動 Morvane</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>分鐘更換一次</translation>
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
        <source>Add the shortcut to this desktop</source>
        <translation>將快速鍵加入此桌面</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>「%1」不是有效的數值</translation>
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
    <name>PlannerMonthView</name>
    <message>
        <source>(no text)</source>
        <translation>（無文字）</translation>
    </message>
    <message>
        <source>Click a day to add a daily notice</source>
        <translation>按一下某一天即可新增每日提醒</translation>
    </message>
    <message>
        <source>Previous Year</source>
        <translation>上一年</translation>
    </message>
    <message>
        <source>Previous Month</source>
        <translation>上個月</translation>
    </message>
    <message>
        <source>Next Month</source>
        <translation>下個月</translation>
    </message>
    <message>
        <source>Next Year</source>
        <translation>下一年</translation>
    </message>
    <message>
        <source>Notices of the day</source>
        <translation>當天的提醒</translation>
    </message>
    <message>
        <source>Type the notice here</source>
        <translation>在此輸入提醒內容</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>開始：</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>結束：</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>內容：</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>不重複</translation>
    </message>
    <message>
        <source>Every year on this date</source>
        <translation>每年的這個西曆日期</translation>
    </message>
    <message>
        <source>Every year on this lunar date</source>
        <translation>每年的這個農曆日期</translation>
    </message>
    <message>
        <source>Every lunar month on this lunar day</source>
        <translation>每個農曆月的這一天</translation>
    </message>
    <message>
        <source>Repeat:</source>
        <translation>重複：</translation>
    </message>
    <message>
        <source>Lunar date: %1</source>
        <translation>農曆：%1</translation>
    </message>
    <message>
        <source>Day off (休) %1</source>
        <translation>放假（休）%1</translation>
    </message>
    <message>
        <source>Make-up work day (班) %1</source>
        <translation>補班（班）%1</translation>
    </message>
    <message>
        <source>Lunar date: %1.</source>
        <translation>農曆：%1。</translation>
    </message>
    <message>
        <source>Falls on %1.</source>
        <translation>下次在 %1。</translation>
    </message>
    <message>
        <source>No further date within the calendar&apos;s range.</source>
        <translation>在日曆範圍內沒有下一次日期。</translation>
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
    <name>Usage</name>
    <message>
        <source>Usage: morvane [-Q | --no-change | COMMAND]
The wallpaper manager: it lives in the tray and makes a picture of its list the desktop
background at every start, every N minutes or on demand, with a month calendar on it.

  -Q             change the wallpaper once and exit (/Q, Q and quick work too; hold Ctrl
                 or Shift while it starts to keep it running); when the change fails it
                 says why on standard error and exits with status 1
                 (on Wayland the held keys cannot be seen: there it always exits)
  --no-change    start without changing the wallpaper
  -h, --help     print this help and exit
  -V, --version  print the version and exit

Commands to the running program (exit status 0 when done, 1 with the reason on
standard error):
  --next, --previous, --first, --last
                 show the next, previous, first or last picture of the list, as the
                 window&apos;s arrows do (no wrap at either end); when morvane is not
                 running, it is started for the command
  --pause        hold the timed change until --resume or the program&apos;s end
  --resume       timed changes again, the period counted from now
  --show         open the window, as Ctrl+Alt+F does
  --status       print picture, index (from 1), count, rotation and minutes-to-next,
                 one &quot;key: value&quot; a line
The same commands are the methods Next, Previous, First, Last, Pause, Resume, Show and
Status of org.morvane.Wallpaper on the session bus (object /org/morvane/Wallpaper).

Ctrl+Alt+F or the tray icon opens the window. settings.ini and piclist.dat live in the
program folder: $MORVANE_HOME, else the program&apos;s own folder in a build tree or a
portable copy, else $XDG_DATA_HOME/morvane (~/.local/share/morvane).

On sway the wallpaper is set with swaymsg, on other layer-shell compositors by a swaybg
of morvane&apos;s own. WallpaperCommand=COMMAND in the [General Options] section of
settings.ini sets it with a command of your own instead, %f standing for the picture
file (for example: WallpaperCommand=swww img %f).
</source>
        <translation>用法：morvane [-Q | --no-change | 指令]
桌布管理程式：常駐系統匣，在每次啟動時、每隔 N 分鐘或依需要將清單中的一張圖片設為
桌面背景，並在圖片上繪製月曆。

  -Q             更換一次桌布後結束（也可用 /Q、Q 和 quick；啟動時按住 Ctrl 或 Shift
                 可讓它繼續執行）；更換失敗時在標準錯誤輸出中說明原因，並以狀態 1 結束
                 （在 Wayland 下無法偵測按住的鍵：一律結束）
  --no-change    啟動時不更換桌布
  -h, --help     顯示此說明並結束
  -V, --version  顯示版本並結束

傳給執行中程式的指令（完成時結束狀態為 0，失敗時為 1，並在標準錯誤輸出中說明原因）：
  --next, --previous, --first, --last
                 顯示清單中的下一張、上一張、第一張或最後一張圖片，與視窗中的箭頭
                 相同（兩端都不循環）；morvane 未執行時會為此指令啟動它
  --pause        暫停定時更換，直到 --resume 或程式結束
  --resume       恢復定時更換，從現在開始計算週期
  --show         開啟視窗，與 Ctrl+Alt+F 相同
  --status       輸出圖片、序號（從 1 起算）、總數、更換方式和距下次更換的分鐘數，
                 每行一個「key: value」
這些指令也是工作階段匯流排上 org.morvane.Wallpaper 的方法 Next、Previous、First、
Last、Pause、Resume、Show 和 Status（物件 /org/morvane/Wallpaper）。

按 Ctrl+Alt+F 或點選系統匣圖示可開啟視窗。settings.ini 和 piclist.dat 存放在程式資料夾中：
$MORVANE_HOME；未設定時為建置目錄或可攜式副本中程式本身所在的資料夾；否則為
$XDG_DATA_HOME/morvane（~/.local/share/morvane）。

在 sway 上以 swaymsg 設定桌布，在其他 layer-shell 合成器上以 morvane 自行啟動的 swaybg。
在 settings.ini 的 [General Options] 區段中寫入 WallpaperCommand=指令，即可改用你自己的
指令，%f 代表圖片檔案（例如：WallpaperCommand=swww img %f）。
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
        <source>Wallpaper Settings</source>
        <translation>桌布設定</translation>
    </message>
    <message>
        <source>Wallpaper</source>
        <translation>桌布</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>日曆</translation>
    </message>
    <message>
        <source>Daily Notice</source>
        <translation>每日提醒</translation>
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
        <source>Name:</source>
        <translation>名稱：</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>類型：</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>尺寸：</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>檔案：</translation>
    </message>
    <message>
        <source>Add or remove screenshot files:</source>
        <translation>新增或移除圖片檔案：</translation>
    </message>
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
    <message>
        <source>Add</source>
        <translation>新增</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>新增資料夾</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>Add Picture</source>
        <translation>新增圖片</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>全部刪除</translation>
    </message>
    <message>
        <source>Checking pictures...</source>
        <translation>正在檢查圖片…</translation>
    </message>
    <message>
        <source>Please choose a picture folder</source>
        <translation>請選擇圖片資料夾</translation>
    </message>
    <message>
        <source>Are you sure to delete all pictures?</source>
        <translation>確定要刪除所有圖片嗎？</translation>
    </message>
    <message>
        <source>(and %1 more)</source>
        <translation>（另有 %1 行）</translation>
    </message>
    <message>
        <source>These lines of noticelist.dat could not be read. They are kept in the file unchanged:

</source>
        <translation>noticelist.dat 中的下列各行無法讀取，它們在檔案中維持原樣：

</translation>
    </message>
</context>
</TS>
